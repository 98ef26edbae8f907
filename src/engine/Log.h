#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// The diagnostic log: plain text lines without levels, kept for tests and echoed to a sink.
class Log {
public:
    /// Appends one line to the log.
    void Write(std::string_view line);
    /// The most recent lines, oldest first (a long run keeps only the last `capacity` lines).
    const std::deque<std::string>& Lines() const { return lines; }
    /// True when some kept line contains `text`.
    bool Contains(std::string_view text) const;
    /// Forgets the kept lines.
    void Clear() { lines.clear(); }
    /// Where every line goes besides the kept list (stderr by default; empty to keep quiet).
    void SetSink(std::function<void(std::string_view)> sink) { this->sink = std::move(sink); }

private:
    static constexpr std::size_t capacity = 20000;
    std::deque<std::string> lines;
    std::function<void(std::string_view)> sink;
};

}  // namespace engine
