#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// A picture of a player: RGBA8 pixels, rows from the top down.
struct UserPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// What the platform's servers can confirm about the local user, for a game server that would
/// check it with them: a Play Games server auth code, or a Game Center identity signature with its
/// public key address, salt and time stamp.
struct IdentityProof {
    std::string kind;
    std::string token;
    std::string publicKeyUrl;
    std::string salt;
    long long timestamp = 0;
};

/// The platform's game service (Play Games, Game Center): signs the local user in and tells who
/// they are. Callbacks arrive on the main thread.
class GameService {
  public:
    virtual ~GameService() = default;
    /// Asks the local user to sign in; `done` hears whether it worked.
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    /// True once the local user is signed in.
    virtual bool isAuthenticated() const = 0;
    /// The local user's id (empty before sign-in).
    virtual std::string localUserId() const = 0;
    /// The local user's display name (empty before sign-in).
    virtual std::string localUserName() const = 0;
    /// The local user's picture, or none while the service has none (yet).
    virtual std::optional<UserPicture> localUserImage() const { return std::nullopt; }

    /// Whether the local user can be replaced by a new one on this device (the desktop's local
    /// identity can; a phone's user belongs to the platform).
    virtual bool canMakeNewIdentity() const { return false; }
    /// Replaces the local user by a new one and signs out; false when that is not possible or the
    /// new identity could not be kept. The old identity is kept aside, not destroyed.
    virtual bool MakeNewIdentity() { return false; }

    /// Asks the platform for a proof of the local user's identity that a game server could check
    /// with the platform's servers, to hand a record's ownership to a new device; `done` hears
    /// nothing where the service gives none (no game server checks one yet).
    virtual void RequestIdentityProof(std::function<void(std::optional<IdentityProof>)> done) {
        if (done) done(std::nullopt);
    }
};

}  // namespace platform
