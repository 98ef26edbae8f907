#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// What the game shares: a picture file, a subject and a text.
struct ShareRequest {
    std::filesystem::path file;
    std::string subject;
    std::string text;
};

/// How the platform shares: a phone opens its native share sheet; a platform without one does
/// what it can instead and says what it did, for the player to read.
class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    /// Shares the file, the subject and the text. Returns the line to show the player when no
    /// sheet of the platform's own opened (what was done instead), nothing when one did.
    virtual std::optional<std::string> Share(const ShareRequest& request) = 0;
};

/// The desktop's stand-in for a sheet: writes the text beside the picture as "shared text.txt"
/// and answers the line that tells the player where both are (the line says so when the text
/// could not be written).
class DesktopShareSheet : public ShareSheet {
  public:
    std::optional<std::string> Share(const ShareRequest& request) override;
};

/// A sheet for tests: remembers every request it was opened with and answers `note` (nothing, as
/// a phone's sheet does, unless a test sets one).
class RecordingShareSheet : public ShareSheet {
  public:
    std::optional<std::string> Share(const ShareRequest& request) override {
        requests.push_back(request);
        return note;
    }
    std::vector<ShareRequest> requests;
    std::optional<std::string> note;
};

}  // namespace platform
