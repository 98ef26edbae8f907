#pragma once

#include <httplib.h>

#include <string>
#include <string_view>
#include <thread>

namespace nettest {

/// A real HTTP server on 127.0.0.1 with the routes the web client's tests need, served on a
/// thread of its own from construction to destruction.
class LoopbackServer {
  public:
    /// Binds a free port and starts serving; getPort() is 0 when no port could be bound.
    LoopbackServer();
    /// Stops serving and waits for the server thread.
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// The port the server listens on.
    int getPort() const { return port; }
    /// The http:// address of a path on this server.
    std::string Url(std::string_view path) const;

  private:
    bool waitUntilRunning();

    httplib::Server server;
    int port = 0;
    int listenSocket = -1;
    std::thread thread;
};

}  // namespace nettest
