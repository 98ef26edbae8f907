#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

/// What the game shares: a picture file, a subject and a text.
struct ShareRequest {
    std::filesystem::path file;
    std::string subject;
    std::string text;
};

/// The phone's native share sheet. Desktops have none: there the game keeps what it would share
/// where the player can find it (`KeepShareOnDesktop`).
class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    /// Opens the sheet with the file attached, the subject and the text.
    virtual void Share(const ShareRequest& request) = 0;
};

/// The desktop's sheet: there is none, so sharing through it opens nothing.
class NoShareSheet : public ShareSheet {
  public:
    void Share(const ShareRequest&) override {}
};

/// A sheet for tests: remembers every request it was opened with.
class RecordingShareSheet : public ShareSheet {
  public:
    void Share(const ShareRequest& request) override { requests.push_back(request); }
    std::vector<ShareRequest> requests;
};

/// The desktop's stand-in for the sheet: writes the text beside the picture as "shared text.txt"
/// and returns the line that tells the player where both are; the line says so when the text
/// could not be written.
std::string KeepShareOnDesktop(const ShareRequest& request);

}  // namespace platform
