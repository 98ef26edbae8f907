#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace dld::server {

class ApiRoutes;
struct HttpShared;

/// Where the server listens and the limits that keep one client from starving the others.
struct HttpOptions {
    std::string listen = "127.0.0.1";
    int port = 0;
    std::string tlsCert;
    std::string tlsKey;
    /// Largest request body, whatever its framing; larger ones get 413.
    std::size_t bodyLimit = 64 * 1024;
    /// Largest request head (request line and header fields) in bytes; larger ones get 431.
    std::size_t headerLimit = 8 * 1024;
    /// Most header fields in one request; more get 431.
    std::size_t headerFieldLimit = 64;
    /// Threads that read and write connections; each holds any number of them.
    int ioThreads = 2;
    /// Threads that carry requests to the database and back; the most requests in the database at
    /// once.
    int dbThreads = 64;
    /// Most connections open at once; one more is answered 503 and closed.
    int maxConnections = 10000;
    /// Time from the first byte of a request to the end of its head.
    std::chrono::milliseconds headTimeout{10'000};
    /// Time from the end of the head to the end of the body.
    std::chrono::milliseconds bodyTimeout{10'000};
    /// Time a connection may wait, between requests, for the next one to begin.
    std::chrono::milliseconds idleTimeout{30'000};
    /// Addresses of load balancers whose "X-Forwarded-For" names the real client.
    std::vector<std::string> trustedProxies;
    /// Folder of the game's page, served beside "/apis/" (none when empty).
    std::string webRoot;
};

/// The HTTP(S) front of the routes: event-driven connections on a few I/O threads (Boost.Beast on
/// Asio), with limits on heads, bodies, time and connections; each complete request goes to a
/// database thread, which runs ApiRoutes, and its reply comes back to the connection. With a web
/// root, every other path is a file of the game's page, answered from memory on the I/O thread.
class ApiServer {
  public:
    /// Makes a server for `routes`, which must outlive it.
    ApiServer(ApiRoutes& routes, HttpOptions options);
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;
    /// Stops serving.
    ~ApiServer();

    /// Binds the address (port 0 picks a free one) and serves on threads of its own; false with
    /// `error` set.
    bool Start(std::string& error);

    /// Returns the bound port once started.
    int getPort() const;

    /// Tells whether the server speaks HTTPS.
    bool IsSecure() const;

    /// Stops accepting, closes idle connections, finishes the requests in progress, and joins the
    /// threads.
    void Stop();

  private:
    void Accept();

    std::shared_ptr<HttpShared> shared;
    int port = 0;
};

}  // namespace dld::server
