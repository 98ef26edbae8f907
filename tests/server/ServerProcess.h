#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace dld::server::test {

/// The real dusk-server binary running as a child process of the test.
class ServerProcess {
  public:
    ServerProcess() = default;
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    /// Kills the server if it still runs.
    ~ServerProcess();

    /// Starts the binary with `args` (plus --port 0), its diagnostics going to `logFile`, and waits
    /// up to 20 s for its "listening" line.
    bool Start(const std::vector<std::string>& args, std::string& error,
               const std::string& logFile = "/dev/null");

    /// Returns the lines the server has logged so far.
    std::vector<std::string> ReadLog() const;

    /// Returns the port the server printed.
    int getPort() const { return port; }

    /// Sends `signal` to the server.
    void Signal(int signal);

    /// Waits (up to 20 s) for the server to end and returns its exit status as waitpid reports it;
    /// -1 on timeout.
    int Wait();

  private:
    pid_t pid = -1;
    int port = 0;
    std::string logFile;
};

}  // namespace dld::server::test
