#pragma once

#include <filesystem>
#include <string>

#include "platform/gameservice/GameService.h"

namespace platform {

/// The desktop stand-in for Play Games: a local player identity (an id and a display name) made
/// once and kept in "local-player.json" in the data folder, where the name can be changed.
/// A file that cannot be read is renamed aside ("local-player.json.unreadable-DATE-TIME") with a
/// line the player sees, and a new identity is made. Signing in always succeeds; the player's
/// picture is a badge of their initials.
class DesktopGameService : public GameService {
  public:
    /// Reads or makes the identity kept in `folder`.
    explicit DesktopGameService(const std::filesystem::path& folder);

    void Authenticate(std::function<void(bool success)> done) override;
    bool isAuthenticated() const override { return signedIn; }
    std::string localUserId() const override { return signedIn ? id : std::string(); }
    std::string localUserName() const override { return signedIn ? name : std::string(); }
    /// A badge drawn from the initials of the player's name, once signed in.
    std::optional<UserPicture> localUserImage() const override;
    bool canMakeNewIdentity() const override { return true; }
    bool MakeNewIdentity() override;

  private:
    /// Takes the identity from the file; returns why it cannot, or empty when it did.
    std::string Read();
    bool Keep();

    std::filesystem::path file;
    std::string id;
    std::string name;
    bool signedIn = false;
};

}  // namespace platform
