/*
 * Keeps a bounded list of lines and forwards each one, dropping the oldest when full. A line is
 * stored before the output and then the sink hear it.
 */
#include "engine/Log.h"

namespace engine {

void Log::Write(std::string_view line) {
    Append(line, false);
}

void Log::Tell(std::string_view line) {
    Append(line, true);
}

void Log::Append(std::string_view line, bool forPlayer) {
    if (lines.size() == capacity) lines.pop_front();
    lines.emplace_back(line);
    if (output) output(line, forPlayer);
    if (sink) sink(line);
}

bool Log::Contains(std::string_view text) const {
    for (const auto& line : lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
