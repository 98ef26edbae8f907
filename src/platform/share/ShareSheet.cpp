/*
 * Writes the share text to a file in the picture's folder and returns a message for the player,
 * with the words themselves in it if writing failed.
 */
#include "platform/share/ShareSheet.h"

#include <fmt/format.h>

#include <fstream>

namespace platform {

std::optional<std::string> DesktopShareSheet::Share(const ShareRequest& request) {
    const std::filesystem::path textFile = request.file.parent_path() / "shared text.txt";
    std::ofstream out(textFile, std::ios::trunc);
    out << request.subject << "\n" << request.text << "\n";
    // Closing flushes the buffered text, so the check below also catches a write that fails only
    // now.
    out.close();
    if (!out)
        return fmt::format("Picture saved to\n{}\n\nShare it with: {}", request.file.string(),
                           request.text);
    return fmt::format("Picture saved to\n{}\n\nWords to share beside it:\n{}",
                       request.file.string(), textFile.string());
}

}  // namespace platform
