/*
 * Runs the game binary as a child process for the tests and collects its exit code and output. The
 * constructor starts the child with both output streams sent to a log file, Finish waits for it
 * and reads that log, and the destructor kills a child that was never finished and removes the log
 * folder. A child value of 0 means there is no process left to wait for or kill.
 */
#include "app/GameProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace apptest {

std::filesystem::path FreshFolder(const std::string& name) {
    // The process id keeps test programs running at the same time apart. Within one process,
    // reusing a name wipes the earlier folder.
    auto folder = std::filesystem::temp_directory_path() /
                  ("dld-app-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

GameProcess::GameProcess(const std::vector<std::string>& arguments) {
    // Numbers the games started by this process, so each has its own log folder.
    static std::atomic<int> started{0};
    log = FreshFolder("process-" + std::to_string(started++)) / "output.txt";
    std::vector<std::string> argv{DLD_GAME_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // These pointers refer to the strings' own buffers, so argv must not change from here until
    // the spawn. The closing null marks the end of the list.
    std::vector<char*> pointers;
    for (std::string& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    std::vector<std::string> environment{"SDL_AUDIODRIVER=dummy"};
    for (char** entry = environ; *entry; ++entry) {
        // An inherited driver setting is dropped, leaving the dummy entry as the only one.
        if (std::string(*entry).rfind("SDL_AUDIODRIVER=", 0) != 0) environment.emplace_back(*entry);
    }
    std::vector<char*> environmentPointers;
    for (std::string& entry : environment) environmentPointers.push_back(entry.data());
    environmentPointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open action: standard error then copies the redirected output and lands in
    // the same log.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawn(&child, argv[0].c_str(), &actions, nullptr, pointers.data(),
                    environmentPointers.data()) != 0) {
        // Keeps the destructor from signalling a process that never started; Finish returns
        // startError instead.
        child = 0;
        startError = "could not start " + argv[0];
    }
    posix_spawn_file_actions_destroy(&actions);
}

GameProcess::~GameProcess() {
    if (child > 0) {
        kill(child, SIGKILL);
        // Reaps the killed child, so no zombie remains.
        waitpid(child, nullptr, 0);
    }
    std::filesystem::remove_all(log.parent_path());
}

ProcessResult GameProcess::Finish(double timeoutSeconds) {
    ProcessResult result;
    if (child <= 0) {
        result.output = startError;
        return result;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    // With WNOHANG, 0 means the child is still running, so the loop polls every 20 ms until it
    // ends or the deadline passes.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The child has been reaped and its id may be reused, so the destructor must not kill it.
    child = 0;
    // A timeout or death by signal leaves exitCode at its initial value.
    if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    // Read only after the child has ended, so its last output is included.
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    result.output = text.str();
    return result;
}

ProcessResult RunGame(const std::vector<std::string>& arguments, double timeoutSeconds) {
    GameProcess game(arguments);
    return game.Finish(timeoutSeconds);
}

}  // namespace apptest
