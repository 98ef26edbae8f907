#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/store/Store.h"

namespace dld::server {

/// The secret that proves a game owns a player record: made once at the record's creation, handed
/// to the game in that reply, kept by the server only as its SHA-256 hash, and sent back by the
/// game as "Authorization: Bearer <secret>".
class PlayerSecret {
  public:
    /// Bytes of randomness in a secret (256 bits).
    static constexpr std::size_t SECRET_BYTES = 32;

    /// Makes a new secret from OpenSSL's CSPRNG as lower-case hex digits; nothing if the generator
    /// fails.
    static std::optional<std::string> Generate();

    /// Returns the SHA-256 hash of a secret, the form in which it is stored.
    static SecretHash Hash(std::string_view secret);

    /// Tells, in time independent of where they differ, whether `presented` is the secret of
    /// `stored`.
    static bool Matches(std::string_view presented, const SecretHash& stored);

    /// Returns the token of an Authorization header of the Bearer scheme; empty when there is none.
    static std::string_view ReadBearer(std::string_view header);
};

}  // namespace dld::server
