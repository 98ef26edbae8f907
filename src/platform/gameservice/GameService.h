#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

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
    /// A picture file of the local user, or empty when the service has none.
    virtual std::string localUserPicture() const { return {}; }
};

}  // namespace platform
