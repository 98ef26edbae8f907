#pragma once

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/thread_pool.hpp>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/http/ApiServer.h"
#include "server/http/ClientAddress.h"
#include "server/http/WebRoot.h"

namespace dld::server {

class ApiRoutes;

/// What every connection of one server reaches: the routes, the limits, the threads, and the list
/// of open connections that a stop closes.
struct HttpShared {
    HttpShared(ApiRoutes& routes, HttpOptions options)
        : routes(routes),
          options(std::move(options)),
          clientAddress(this->options.trustedProxies),
          database(static_cast<std::size_t>(this->options.dbThreads)) {}

    ApiRoutes& routes;
    HttpOptions options;
    ClientAddress clientAddress;
    /// The game's page, when the server has a web root.
    std::unique_ptr<WebRoot> webRoot;

    /// Set once a stop begins: connections finish their reply and close instead of waiting for
    /// another request.
    std::atomic<bool> stopping{false};
    std::atomic<int> openConnections{0};
    /// Each open connection's way to close itself when it is idle, keyed by the connection.
    /// Declared before the threads and the I/O context, whose end destroys the last connections.
    std::mutex connectionsMutex;
    std::unordered_map<const void*, std::function<void()>> closeIfIdle;

    boost::asio::io_context io;
    boost::asio::thread_pool database;
    std::optional<boost::asio::ssl::context> tls;
    std::optional<boost::asio::ip::tcp::acceptor> acceptor;
    std::vector<std::thread> ioThreads;
};

}  // namespace dld::server
