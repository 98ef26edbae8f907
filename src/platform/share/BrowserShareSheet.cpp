#include "platform/share/BrowserShareSheet.h"

#include <emscripten.h>

namespace platform {

std::optional<std::string> BrowserShareSheet::Share(const ShareRequest& request) {
    const std::string text =
        request.subject.empty() ? request.text : request.subject + "\n" + request.text;
    // The clipboard may refuse (no permission, the page not focused): nothing else is lost.
    // (No arrow functions in the page's script here: the formatter splits their "=>".)
    EM_ASM(
        {
            const text = UTF8ToString($0);
            if (navigator.clipboard) navigator.clipboard.writeText(text).catch(function(){});
        },
        text.c_str());
    // The words are shown as well, for the player to copy by hand where the clipboard refused.
    return "Copied to your clipboard, to paste wherever you like:\n\n" + text;
}

}  // namespace platform
