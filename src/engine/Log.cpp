/*
 * Keeps a bounded list of lines, dropping the oldest at `capacity`, and passes each new line to
 * the sink.
 */
#include "engine/Log.h"

namespace engine {

void Log::Write(std::string_view line) {
    if (lines.size() == capacity) lines.pop_front();
    lines.emplace_back(line);
    if (sink) sink(line);
}

bool Log::Contains(std::string_view text) const {
    for (const auto& line : lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
