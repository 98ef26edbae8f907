#pragma once

#include "platform/share/ShareSheet.h"

namespace platform {

/// The browser's sheet: a page cannot hand a file to other apps, so sharing copies the text (the
/// subject before it) to the clipboard for the player to paste wherever they like.
class BrowserShareSheet : public ShareSheet {
  public:
    std::optional<std::string> Share(const ShareRequest& request) override;
};

}  // namespace platform
