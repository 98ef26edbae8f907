#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

/// A real dusk-server on 127.0.0.1 with a fresh SQLite database, for tests that talk to the web
/// API the way the game does. Stopped (and its folder removed) with the object.
class LocalServer {
  public:
    /// Starts the server binary `program` on a free port (outside the kernel's range for client
    /// sockets); `extraArgs` are added to its command line.
    explicit LocalServer(const std::string& program, std::vector<std::string> extraArgs = {});
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    /// True when the server came up.
    bool running() const { return port > 0; }
    /// The web API base URL ("http://127.0.0.1:PORT/apis/").
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port) + "/apis/"; }
    /// Stops the server (a base URL then refuses connections).
    void Stop();
    /// Starts it again on the same database and port.
    bool Restart();
    /// The same with other extra arguments (another clock, another week start).
    bool Restart(std::vector<std::string> newExtraArgs);

  private:
    void LaunchOnAFreshPort();
    bool Launch(int wantedPort);
    /// Why a launch on `wantedPort` failed: `what` happened, then what the server wrote to its
    /// diagnostics.
    std::string Failure(int wantedPort, const std::string& what) const;
    /// Prints why the last launch failed, for the failing test's output.
    void ReportFailure() const;

    std::string program;
    std::vector<std::string> extraArgs;
    std::filesystem::path folder;
    pid_t child = -1;
    int port = 0;
    std::string failure;
};

}  // namespace testsupport
