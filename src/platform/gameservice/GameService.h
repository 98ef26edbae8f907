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
};

}  // namespace platform
