#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace dld::server {

class ApiRoutes;

/// Where and how the server listens.
struct HttpOptions {
    std::string listen = "127.0.0.1";
    int port = 0;
    std::string tlsCert;
    std::string tlsKey;
    std::size_t bodyLimit = 64 * 1024;
    int threads = 16;
};

/// The HTTP(S) front of the routes: a cpp-httplib server with a fixed pool of worker threads that
/// hands every request to ApiRoutes and writes its plain-text reply.
class ApiServer {
  public:
    /// Makes a server for `routes`, which must outlive it.
    ApiServer(ApiRoutes& routes, HttpOptions options);
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;
    /// Stops serving.
    ~ApiServer();

    /// Binds the address (port 0 picks a free one) and serves on a thread of its own; false with
    /// `error` set.
    bool Start(std::string& error);

    /// Returns the bound port once started.
    int getPort() const;

    /// Tells whether the server speaks HTTPS.
    bool IsSecure() const;

    /// Stops accepting, finishes the requests in progress, and joins the serving thread.
    void Stop();

  private:
    ApiRoutes& routes;
    HttpOptions options;
    std::unique_ptr<httplib::Server> server;
    std::thread serving;
    int port = 0;
};

}  // namespace dld::server
