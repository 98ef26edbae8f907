#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace apptest {

/// What a run of the game binary left behind.
struct ProcessResult {
    int exitCode = -1;
    bool timedOut = false;
    std::string output;
};

/// The game binary running in the background, the sound driver set to the silent dummy, its
/// standard output and error captured.
class GameProcess {
  public:
    /// Starts the game with `arguments` (no shell).
    explicit GameProcess(const std::vector<std::string>& arguments);
    /// Stops the game if it still runs.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    /// Waits for the game to end (stopping it after `timeoutSeconds`) and returns what it left.
    ProcessResult Finish(double timeoutSeconds);
    /// The game's process id (0 when it could not start).
    pid_t pid() const { return child; }

  private:
    std::filesystem::path log;
    pid_t child = 0;
    std::string startError;
};

/// Runs the game binary with `arguments` to its end; stops it after `timeoutSeconds`.
ProcessResult RunGame(const std::vector<std::string>& arguments, double timeoutSeconds = 120.0);

/// A fresh, empty folder for one test's files.
std::filesystem::path FreshFolder(const std::string& name);

}  // namespace apptest
