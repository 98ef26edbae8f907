#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/store/Store.h"

namespace dld::server {

/// The secret that proves a game owns a player record: made by the game (256 random bits), sent
/// with every request for its player as "Authorization: Bearer <secret>", the create included, and
/// kept by the server only as its SHA-256 hash, set when the record is created.
class PlayerSecret {
  public:
    /// Bytes of randomness in a secret (256 bits).
    static constexpr std::size_t SECRET_BYTES = 32;

    /// Shortest and longest secret accepted.
    static constexpr std::size_t MIN_SECRET_CHARS = 32;
    static constexpr std::size_t MAX_SECRET_CHARS = 512;

    /// Makes a new secret as a game does: 256 bits from OpenSSL's CSPRNG as lower-case hex digits;
    /// nothing if the generator fails.
    static std::optional<std::string> Generate();

    /// Tells whether `secret` can be an owner secret: MIN_SECRET_CHARS to MAX_SECRET_CHARS of the
    /// characters a bearer token may hold.
    static bool IsWellFormed(std::string_view secret);

    /// Returns the SHA-256 hash of a secret, the form in which it is stored.
    static SecretHash Hash(std::string_view secret);

    /// Tells, in time independent of where they differ, whether `presented` is the secret of
    /// `stored`.
    static bool Matches(std::string_view presented, const SecretHash& stored);

    /// Returns the token of an Authorization header of the Bearer scheme; empty when there is none.
    static std::string_view ReadBearer(std::string_view header);
};

}  // namespace dld::server
