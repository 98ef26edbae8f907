#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace engine {
class Log;
}

/// Where the game's log lines go on the desktop: every line into "game.log" in the data folder
/// (the previous launch's kept as "game.previous.log"), and to the terminal only the lines the
/// player needs, or every line when verbose.
class LogFile {
  public:
    /// Starts a fresh log file in `folder`; when it cannot be written, the terminal says so.
    LogFile(const std::filesystem::path& folder, bool verbose);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    /// Takes `log`'s lines: those it kept so far, then every new one. The log must not outlive
    /// this file without being handed another output.
    void Attach(engine::Log& log);
    /// The file the lines go to.
    const std::filesystem::path& path() const { return file; }

  private:
    void Record(std::string_view line, bool forPlayer);

    std::filesystem::path file;
    std::FILE* stream = nullptr;
    bool verbose;
};
