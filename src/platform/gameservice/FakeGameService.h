#pragma once

#include <string>
#include <utility>

#include "platform/gameservice/GameService.h"

namespace platform {

/// A game service for tests: signing in succeeds or fails as told, at once or when `Finish` is
/// called, and counts how often it was asked.
class FakeGameService : public GameService {
  public:
    FakeGameService(std::string id, std::string name) : id(std::move(id)), name(std::move(name)) {}

    /// Whether the next sign-ins succeed.
    bool succeed = true;
    /// When true, sign-in waits for Finish().
    bool deferred = false;
    /// Number of times the user was asked to sign in.
    int prompts = 0;

    void Authenticate(std::function<void(bool success)> done) override {
        // A signed-in user is not asked again, as the real services answer at once.
        if (signedIn) {
            if (done) done(true);
            return;
        }
        ++prompts;
        pending = std::move(done);
        if (!deferred) Finish();
    }
    /// Completes the pending sign-in.
    void Finish() {
        signedIn = signedIn || succeed;
        if (auto done = std::exchange(pending, nullptr)) done(succeed);
    }
    bool isAuthenticated() const override { return signedIn; }
    std::string localUserId() const override { return signedIn ? id : std::string(); }
    std::string localUserName() const override { return signedIn ? name : std::string(); }
    /// The picture the service gives (none unless a test sets one).
    std::optional<UserPicture> picture;
    std::optional<UserPicture> localUserImage() const override { return picture; }

  private:
    std::string id;
    std::string name;
    bool signedIn = false;
    std::function<void(bool)> pending;
};

}  // namespace platform
