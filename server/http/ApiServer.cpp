#include "server/http/ApiServer.h"

#include <fmt/format.h>
#include <httplib.h>
#include <sys/socket.h>

#include "server/http/ApiRoutes.h"

namespace dld::server {
namespace {

constexpr const char* TEXT_TYPE = "text/plain; charset=utf-8";
// A game keeps its connection open between requests; each open connection holds one worker thread.
constexpr std::size_t KEEP_ALIVE_REQUESTS = 10000;
constexpr time_t KEEP_ALIVE_SECONDS = 5;

}  // namespace

ApiServer::ApiServer(ApiRoutes& routes, HttpOptions options)
    : routes(routes), options(std::move(options)) {}

ApiServer::~ApiServer() {
    Stop();
}

bool ApiServer::Start(std::string& error) {
    if (IsSecure()) {
        auto secure =
            std::make_unique<httplib::SSLServer>(options.tlsCert.c_str(), options.tlsKey.c_str());
        if (!secure->is_valid()) {
            error = fmt::format("cannot load the TLS certificate {} and key {}", options.tlsCert,
                                options.tlsKey);
            return false;
        }
        server = std::move(secure);
    } else {
        server = std::make_unique<httplib::Server>();
    }
    auto threads = static_cast<std::size_t>(options.threads);
    server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server->set_payload_max_length(options.bodyLimit);
    server->set_keep_alive_max_count(KEEP_ALIVE_REQUESTS);
    server->set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
    server->set_tcp_nodelay(true);

    auto answer = [this](const httplib::Request& request, httplib::Response& response) {
        auto contentType = request.get_header_value("Content-Type");
        auto authorization = request.get_header_value("Authorization");
        auto reply =
            routes.Handle({request.method, request.path, contentType, authorization, request.body});
        response.status = reply.status;
        if (!reply.allow.empty()) {
            response.set_header("Allow", reply.allow);
        }
        response.set_content(reply.body, TEXT_TYPE);
    };
    const std::string everyPath = ".*";
    server->Get(everyPath, answer);
    server->Post(everyPath, answer);
    server->Put(everyPath, answer);
    server->Patch(everyPath, answer);
    server->Delete(everyPath, answer);
    server->Options(everyPath, answer);
    // Failures the HTTP library answers itself (oversized body, malformed request) get a short text
    // as well.
    server->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) {
            return;
        }
        auto text = response.status == 413 ? std::string("Error: request body too large")
                    : response.status == 400
                        ? std::string("Error: bad request")
                        : fmt::format("Error: HTTP status {}", response.status);
        response.set_content(text, TEXT_TYPE);
    });

    auto listening = std::make_shared<int>(-1);
    server->set_socket_options([listening](socket_t socket) {
        int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        *listening = socket;
    });
    port = options.port == 0 ? server->bind_to_any_port(options.listen)
           : server->bind_to_port(options.listen, options.port) ? options.port
                                                                : -1;
    if (port <= 0) {
        error = fmt::format("cannot listen on {} port {}", options.listen, options.port);
        server.reset();
        return false;
    }
    // The HTTP library listens with a backlog of 5, too short for a burst of games connecting at
    // once; listening again on the bound socket raises it.
    if (*listening >= 0) {
        ::listen(*listening, SOMAXCONN);
    }
    serving = std::thread([this] { server->listen_after_bind(); });
    // Stop() only reaches a server that has begun listening, so wait for that (briefly: it is
    // already bound).
    for (int i = 0; i < 5000 && !server->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

int ApiServer::getPort() const {
    return port;
}

bool ApiServer::IsSecure() const {
    return !options.tlsCert.empty();
}

void ApiServer::Stop() {
    if (server) {
        server->stop();
    }
    if (serving.joinable()) {
        serving.join();
    }
    server.reset();
}

}  // namespace dld::server
