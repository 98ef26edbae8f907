#pragma once

namespace nettest {

/// A socket on 127.0.0.1 that accepts connections (through the kernel's backlog) and never
/// answers: a server that hangs.
class SilentListener {
public:
    /// Listens on a free port; getPort() is 0 when none could be bound.
    SilentListener();
    /// Closes the socket and every connection waiting on it.
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    /// The port it listens on.
    int getPort() const { return port; }

    /// A port on 127.0.0.1 that nothing listens on, so a connection to it is refused.
    static int ClosedPort();

private:
    int socketFd = -1;
    int port = 0;
};

}  // namespace nettest
