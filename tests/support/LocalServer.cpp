#include "support/LocalServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

extern char** environ;

namespace testsupport {

LocalServer::LocalServer(const std::string& program, std::vector<std::string> extraArgs)
    : program(program), extraArgs(std::move(extraArgs)) {
    std::string pattern = (std::filesystem::temp_directory_path() / "dld-server-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) folder = made;
    LaunchOnAFreshPort();
}

namespace {

// Ports the kernel never hands out as a client's local port, so while the server is down for a
// restart no other test's connection can take its port.
constexpr int kFirstPort = 20000;
constexpr int kLastPort = 32000;

int PickPort() {
    static std::mt19937 pick{std::random_device{}()};
    return std::uniform_int_distribution<int>{kFirstPort, kLastPort}(pick);
}

}  // namespace

void LocalServer::LaunchOnAFreshPort() {
    // Another test's server may hold the port picked; a few tries find a free one.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (Launch(PickPort())) return;
    }
    ReportFailure();
}

void LocalServer::ReportFailure() const {
    // A test that only sees "false" cannot tell a busy port from a server that crashed.
    std::cerr << "dusk-server did not come up: " << failure << '\n';
}

std::string LocalServer::Failure(int wantedPort, const std::string& what) const {
    std::ifstream in(folder / "stderr.log");
    std::stringstream said;
    said << in.rdbuf();
    return "on port " + std::to_string(wantedPort) + " it " + what + "; it said: " + said.str();
}

LocalServer::~LocalServer() {
    Stop();
    std::error_code error;
    if (!folder.empty()) std::filesystem::remove_all(folder, error);
}

bool LocalServer::Launch(int wantedPort) {
    // The server's output goes to a file, so it never blocks or breaks on a pipe nobody reads.
    std::filesystem::path output = folder / "stdout.log";
    std::error_code ignored;
    std::filesystem::remove(output, ignored);
    std::vector<std::string> args{
        program,      "--listen",     "127.0.0.1", "--port", std::to_string(wantedPort),
        "--data-dir", folder.string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Its diagnostics go to a file too, so a server left behind by a crashed test holds no pipe
    // of the test runner's open.
    std::filesystem::path diagnostics = folder / "stderr.log";
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, diagnostics.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        child = -1;
        failure = std::string("it could not be started: ") + std::strerror(failed);
        return false;
    }
    // The server names its port on its first line: "dusk-server listening on http://HOST:PORT".
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    port = 0;
    while (port == 0 && std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(output);
        std::string line;
        if (std::getline(in, line) && in) {
            auto colon = line.rfind(':');
            if (line.starts_with("dusk-server listening on") && colon != std::string::npos) {
                port = std::atoi(line.c_str() + colon + 1);
                break;
            }
        }
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) {
            child = -1;
            failure = Failure(wantedPort, "exited with status " + std::to_string(status));
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (port <= 0) {
        Stop();
        failure = Failure(wantedPort, "named no listening address within 15 s");
    }
    return port > 0;
}

void LocalServer::Stop() {
    if (child <= 0) return;
    ::kill(child, SIGTERM);
    // A kept-alive client connection can hold a graceful stop for seconds; tests need not wait.
    int status = 0;
    for (int i = 0; i < 100; ++i) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            child = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    child = -1;
}

bool LocalServer::Restart() {
    int keep = port;
    Stop();
    // The old process's socket may take a moment to be released on a loaded machine.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Launch(keep)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ReportFailure();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

bool LocalServer::Restart(std::vector<std::string> newExtraArgs) {
    extraArgs = std::move(newExtraArgs);
    return Restart();
}

}  // namespace testsupport
