#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// The diagnostic log: plain text lines without levels, kept for tests and handed to an output.
/// A few lines are for the player as well (the window could not open, the server cannot be
/// reached): they are written with Tell, and the output decides where they show; their text is
/// the same either way.
class Log {
  public:
    /// Appends one line to the log.
    void Write(std::string_view line);
    /// Appends one line that the player needs to see too.
    void Tell(std::string_view line);
    /// The most recent lines, oldest first (a long run keeps only the last `capacity` lines).
    const std::deque<std::string>& Lines() const { return lines; }
    /// True when some kept line contains `text`.
    bool Contains(std::string_view text) const;
    /// Forgets the kept lines.
    void Clear() { lines.clear(); }
    /// Where every line is recorded besides the kept list, told whether the player needs it (the
    /// engine's default echoes to stderr; the game writes a log file; empty to keep quiet).
    void SetOutput(std::function<void(std::string_view line, bool forPlayer)> output) {
        this->output = std::move(output);
    }
    /// A listener of every line, for whoever counts lines as they come (empty to stop listening).
    void SetSink(std::function<void(std::string_view)> sink) { this->sink = std::move(sink); }

  private:
    void Append(std::string_view line, bool forPlayer);

    static constexpr std::size_t capacity = 20000;
    std::deque<std::string> lines;
    std::function<void(std::string_view, bool)> output;
    std::function<void(std::string_view)> sink;
};

}  // namespace engine
