#pragma once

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

/// Runs the game binary with `arguments` (no shell), the sound driver set to the silent dummy,
/// its standard output and error captured; stops it after `timeoutSeconds`.
ProcessResult RunGame(const std::vector<std::string>& arguments, double timeoutSeconds = 120.0);

/// A fresh, empty folder for one test's files.
std::filesystem::path FreshFolder(const std::string& name);

}  // namespace apptest
