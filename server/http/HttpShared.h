#pragma once

#include <algorithm>
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/thread_pool.hpp>
#include <functional>
#include <memory>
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

/// The executor of one connection: the event loop of the one I/O thread that serves it, named by
/// its own type (not a type-erased one) so that no operation on a connection allocates a copy.
using ConnectionExecutor = boost::asio::io_context::executor_type;

/// An accepted client socket, served on the I/O thread its connection was given.
using ConnectionSocket = boost::asio::basic_stream_socket<boost::asio::ip::tcp, ConnectionExecutor>;

/// What every connection of one server reaches: the routes, the limits, the threads, and the list
/// of open connections that a stop closes.
struct HttpShared {
    HttpShared(ApiRoutes& routes, HttpOptions options)
        : routes(routes),
          options(std::move(options)),
          clientAddress(this->options.trustedProxies),
          database(static_cast<std::size_t>(this->options.dbThreads)) {
        for (int i = 0; i < std::max(this->options.ioThreads, 1); ++i) {
            auto& loop = *ioLoops.emplace_back(std::make_unique<boost::asio::io_context>(1));
            keepRunning.push_back(boost::asio::make_work_guard(loop));
        }
    }

    ApiRoutes& routes;
    HttpOptions options;
    ClientAddress clientAddress;
    /// The game's page, when the server has a web root.
    std::unique_ptr<WebRoot> webRoot;

    /// Set once a stop begins: connections finish their reply and close instead of waiting for
    /// another request.
    std::atomic<bool> stopping{false};
    std::atomic<int> openConnections{0};
    /// Requests handed to the routes and not yet answered; a stop waits for them, since their
    /// replies come from the routes and the store.
    std::atomic<int> requestsInFlight{0};
    /// Each open connection's way to close itself when it is idle, keyed by the connection.
    /// Declared before the threads and the I/O context, whose end destroys the last connections.
    std::mutex connectionsMutex;
    std::unordered_map<const void*, std::function<void()>> closeIfIdle;

    /// One event loop per I/O thread, each run by its thread alone: a connection lives on one of
    /// them, so the I/O threads never contend for a loop or wake each other. The first also
    /// accepts.
    std::vector<std::unique_ptr<boost::asio::io_context>> ioLoops;
    std::vector<boost::asio::executor_work_guard<ConnectionExecutor>> keepRunning;
    std::size_t nextLoop = 0;
    boost::asio::thread_pool database;
    std::optional<boost::asio::ssl::context> tls;
    std::optional<boost::asio::ip::tcp::acceptor> acceptor;
    std::vector<std::thread> ioThreads;
};

}  // namespace dld::server
