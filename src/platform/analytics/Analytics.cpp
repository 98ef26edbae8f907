/*
 * Appends each event to the log, opening the file anew every time.
 */
#include "platform/analytics/Analytics.h"

#include <fstream>

namespace platform {

void FileAnalytics::CustomEvent(std::string_view name) {
    std::ofstream out(file, std::ios::app);
    out << name << '\n';
}

}  // namespace platform
