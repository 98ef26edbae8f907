#include "server/http/ApiServer.h"

#include <fmt/format.h>

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include "server/http/HttpConnection.h"
#include "server/log/ServerLog.h"

namespace dld::server {
namespace {

namespace asio = boost::asio;
using Tcp = asio::ip::tcp;

constexpr std::string_view BUSY_REPLY =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain; charset=utf-8\r\n"
    "Connection: close\r\nRetry-After: 5\r\nContent-Length: 54\r\n\r\n"
    "Error: the server is too busy (too many connections)\r\n";
// How long a stop waits for the replies in progress before it closes what is left.
constexpr auto STOP_GRACE = std::chrono::seconds(10);
// Pause after a failed accept (for example out of file descriptors) before the next one.
constexpr auto ACCEPT_RETRY = std::chrono::milliseconds(50);

// Past the connection cap: one short refusal written straight into the empty send buffer, then
// the socket closes; nothing of the client is kept.
void RefuseBusy(ConnectionSocket socket, bool secure) {
    boost::system::error_code ignored;
    if (!secure) {
        socket.non_blocking(true, ignored);
        asio::write(socket, asio::buffer(BUSY_REPLY), ignored);
    }
    socket.shutdown(ConnectionSocket::shutdown_both, ignored);
}

}  // namespace

ApiServer::ApiServer(ApiRoutes& routes, HttpOptions options)
    : shared(std::make_shared<HttpShared>(routes, std::move(options))) {}

ApiServer::~ApiServer() {
    Stop();
}

bool ApiServer::Start(std::string& error) {
    auto& options = shared->options;
    if (!options.webRoot.empty()) {
        shared->webRoot = WebRoot::Load(options.webRoot, error);
        if (!shared->webRoot) {
            return false;
        }
        ServerLog::Write(fmt::format("dusk-server: serving {}", shared->webRoot->Describe()));
    }
    if (IsSecure()) {
        auto& tls = shared->tls.emplace(asio::ssl::context::tls_server);
        boost::system::error_code failure;
        tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                        asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                        asio::ssl::context::no_tlsv1_1);
        tls.use_certificate_chain_file(options.tlsCert, failure);
        if (!failure) {
            tls.use_private_key_file(options.tlsKey, asio::ssl::context::pem, failure);
        }
        if (failure) {
            error = fmt::format("cannot load the TLS certificate {} and key {}", options.tlsCert,
                                options.tlsKey);
            return false;
        }
    }
    boost::system::error_code failure;
    auto address = asio::ip::make_address(options.listen, failure);
    if (failure) {
        error = fmt::format("cannot listen on {} port {}: not an address", options.listen,
                            options.port);
        return false;
    }
    auto& acceptor = shared->acceptor.emplace(*shared->ioLoops.front());
    Tcp::endpoint endpoint(address, static_cast<unsigned short>(options.port));
    acceptor.open(endpoint.protocol(), failure);
    if (!failure) {
        acceptor.set_option(asio::socket_base::reuse_address(true), failure);
        acceptor.bind(endpoint, failure);
    }
    if (!failure) {
        acceptor.listen(asio::socket_base::max_listen_connections, failure);
    }
    if (failure) {
        error = fmt::format("cannot listen on {} port {}: {}", options.listen, options.port,
                            failure.message());
        shared->acceptor.reset();
        return false;
    }
    port = acceptor.local_endpoint().port();
    Accept();
    for (auto& loop : shared->ioLoops) {
        shared->ioThreads.emplace_back([shared = shared, &loop = *loop] { loop.run(); });
    }
    return true;
}

void ApiServer::Accept() {
    auto& acceptor = *shared->acceptor;
    // Connections go to the I/O threads' loops in turn.
    auto& loop = *shared->ioLoops[shared->nextLoop++ % shared->ioLoops.size()];
    acceptor.async_accept(
        loop.get_executor(),
        // A plain pointer: a handler still queued when the I/O context stops must not keep the
        // context (which owns it) alive; Stop joins the threads before the shared state goes.
        [this, shared = shared.get()](boost::system::error_code ec, ConnectionSocket socket) {
            if (ec == asio::error::operation_aborted || shared->stopping) {
                return;
            }
            if (ec) {
                ServerLog::Write(fmt::format("dusk-server: accepting failed: {}", ec.message()));
                auto timer =
                    std::make_shared<asio::steady_timer>(*shared->ioLoops.front(), ACCEPT_RETRY);
                timer->async_wait([this, timer](boost::system::error_code) { Accept(); });
                return;
            }
            bool secure = shared->tls.has_value();
            if (shared->openConnections >= shared->options.maxConnections) {
                RefuseBusy(std::move(socket), secure);
            } else {
                boost::system::error_code ignored;
                socket.set_option(Tcp::no_delay(true), ignored);
                // The connection starts on its own I/O thread, which alone touches it from then on.
                auto serve = [executor = socket.get_executor()](auto connection) {
                    asio::post(executor, [connection] { connection->Start(); });
                };
                if (secure) {
                    serve(std::make_shared<HttpConnection<boost::beast::ssl_stream<TcpStream>>>(
                        *shared, std::move(socket), *shared->tls));
                } else {
                    serve(std::make_shared<HttpConnection<TcpStream>>(*shared, std::move(socket)));
                }
            }
            Accept();
        });
}

int ApiServer::getPort() const {
    return port;
}

bool ApiServer::IsSecure() const {
    return !shared->options.tlsCert.empty();
}

void ApiServer::Stop() {
    if (shared->ioThreads.empty()) {
        return;
    }
    shared->stopping = true;
    asio::post(*shared->ioLoops.front(), [shared = shared.get()] {
        boost::system::error_code ignored;
        shared->acceptor->close(ignored);
    });
    // Called outside the lock: a connection that ends meanwhile takes the lock in its destructor.
    std::vector<std::function<void()>> closers;
    {
        std::lock_guard lock(shared->connectionsMutex);
        for (auto& [connection, closeIfIdle] : shared->closeIfIdle) {
            closers.push_back(closeIfIdle);
        }
    }
    for (auto& closeIfIdle : closers) {
        closeIfIdle();
    }
    closers.clear();
    auto deadline = std::chrono::steady_clock::now() + STOP_GRACE;
    while (shared->openConnections > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (auto& loop : shared->ioLoops) {
        loop->stop();
    }
    for (auto& thread : shared->ioThreads) {
        thread.join();
    }
    shared->ioThreads.clear();
    shared->database.join();
    // Writes the store queued straight from the I/O threads answer from its writer.
    while (shared->requestsInFlight > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace dld::server
