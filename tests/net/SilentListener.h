#pragma once

#include <string>

namespace nettest {

/// A server on 127.0.0.1 that takes one connection, records what the client sends and never
/// answers: a server that hangs, and a way to see a request's raw bytes.
class SilentListener {
  public:
    /// Listens on a free port; getPort() is 0 when none could be bound.
    SilentListener();
    /// Closes the socket and the connection it took.
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    /// The port it listens on.
    int getPort() const { return port; }
    /// The http:// address of this listener.
    std::string Url() const;
    /// Takes a waiting connection and reads what has arrived, without blocking; returns all
    /// bytes received so far.
    const std::string& Receive();

    /// A port on 127.0.0.1 that nothing listens on, so a connection to it is refused.
    static int ClosedPort();

  private:
    int listenFd = -1;
    int connectionFd = -1;
    int port = 0;
    std::string received;
};

}  // namespace nettest
