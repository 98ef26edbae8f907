/*
 * Runs the server binary as a child process and learns its port from what it prints. Start forks
 * with the child's stdout on a pipe and its stderr on the log file, then reads the pipe until a
 * full line arrives. Signal, Wait and the destructor all act on the stored pid, which is positive
 * only while there is a child left to reap.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

namespace dld::server::test {

ServerProcess::~ServerProcess() {
    // The guard matters because kill with a pid of -1 would signal every process the user may
    // signal. The waitpid afterwards reaps the child so that no zombie stays behind.
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

bool ServerProcess::Start(const std::vector<std::string>& args, std::string& error,
                          const std::string& logFile) {
    this->logFile = logFile;
    int output[2];
    // O_CLOEXEC closes both original pipe ends at exec. The copy that dup2 makes on stdout lacks
    // the flag and stays open in the server.
    if (pipe2(output, O_CLOEXEC) != 0) {
        error = "pipe failed";
        return false;
    }
    std::vector<std::string> command{DUSK_SERVER_BINARY, "--port", "0"};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer into the strings of `command`, which must not change from here until
    // exec.
    for (auto& arg : command) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid = fork();
    if (pid == 0) {
        // The server must not outlive a test that dies.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(output[1], STDOUT_FILENO);
        int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (log >= 0) {
            dup2(log, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        // Reached only if exec fails. _exit skips the exit handlers and stdio buffers inherited
        // from the test program.
        _exit(127);
    }
    // While the parent held its own write end, read would never report end of file for a child
    // that died early.
    close(output[1]);
    if (pid < 0) {
        close(output[0]);
        error = "fork failed";
        return false;
    }
    std::string printed;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (printed.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{output[0], POLLIN, 0};
        // The 100 ms limit lets the loop check its deadline again when the server prints nothing.
        if (poll(&ready, 1, 100) <= 0) {
            continue;
        }
        char buffer[256];
        auto count = read(output[0], buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        printed.append(buffer, static_cast<std::size_t>(count));
    }
    close(output[0]);
    auto colon = printed.rfind(':');
    if (printed.find("listening on") == std::string::npos || colon == std::string::npos) {
        error = "the server did not report its port; it printed: " + printed;
        return false;
    }
    port = std::stoi(printed.substr(colon + 1));
    return true;
}

std::vector<std::string> ServerProcess::ReadLog() const {
    std::vector<std::string> lines;
    std::ifstream log(logFile);
    for (std::string line; std::getline(log, line);) {
        lines.push_back(line);
    }
    return lines;
}

void ServerProcess::Signal(int signal) {
    if (pid > 0) {
        kill(pid, signal);
    }
}

int ServerProcess::Wait() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // Once reaped, the pid may be reused by another process, so it is forgotten here. On a
            // timeout it is kept, and the destructor still kills the child.
            pid = -1;
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

}  // namespace dld::server::test
