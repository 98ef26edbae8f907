#include "net/LoopbackServer.h"

#include <sys/socket.h>

#include <chrono>
#include <string>

namespace nettest {

namespace {

constexpr std::size_t BROKEN_REPLY_LENGTH = 1000;
// Enough threads and queued connections to take every parallel request of a test at once; the
// library's own backlog of 5 drops a burst of connections and makes them retry a second later.
constexpr std::size_t SERVER_THREADS = 96;
constexpr int LISTEN_BACKLOG = 128;
constexpr auto START_LIMIT = std::chrono::seconds(5);

void echoBody(const httplib::Request& request, httplib::Response& response) {
    response.set_content(request.body, "text/plain");
}

// Replies with the value of the named request header, or 404 when it was not sent.
void echoHeader(const httplib::Request& request, httplib::Response& response) {
    const std::string name = request.matches[1];
    if (!request.has_header(name.c_str())) {
        response.status = 404;
        response.set_content("absent", "text/plain");
        return;
    }
    response.set_content(request.get_header_value(name.c_str()), "text/plain");
}

// Replies with the decoded form fields, one "key=value" line each, as a form parser reads them.
void echoFields(const httplib::Request& request, httplib::Response& response) {
    std::string lines;
    for (const auto& [key, value] : request.params) {
        lines += key + "=" + value + "\n";
    }
    response.set_content(lines, "text/plain");
}

void replyStatus(const httplib::Request& request, httplib::Response& response) {
    const std::string status = request.matches[1];
    response.status = std::stoi(status);
    response.set_content("body of " + status, "text/plain");
}

// Promises a long reply, sends its first bytes and drops the connection.
void replyBroken(const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(BROKEN_REPLY_LENGTH, "text/plain",
                                  [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      if (offset == 0) {
                                          sink.write("partial", 7);
                                      }
                                      return false;
                                  });
}

}  // namespace

LoopbackServer::LoopbackServer() {
    server.new_task_queue = [] { return new httplib::ThreadPool(SERVER_THREADS); };
    server.set_keep_alive_timeout(1);
    // Without it a reply on a reused connection waits out the client's delayed acknowledgement.
    server.set_tcp_nodelay(true);
    server.Post("/echo", echoBody);
    server.Post("/fields", echoFields);
    server.Get(R"(/header/([A-Za-z-]+))", echoHeader);
    server.Post(R"(/header/([A-Za-z-]+))", echoHeader);
    server.Get(R"(/status/(\d+))", replyStatus);
    server.Post(R"(/status/(\d+))", replyStatus);
    server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("hello there", "text/plain");
    });
    server.Get("/broken", replyBroken);
    server.Post("/broken", replyBroken);
    server.Get("/redirect/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/hello");
    });
    server.Get("/redirect/file", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("file:///etc/hostname");
    });
    server.Get("/redirect/loop", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/redirect/loop");
    });
    server.set_socket_options([this](socket_t socket) {
        httplib::default_socket_options(socket);
        listenSocket = socket;
    });
    const int bound = server.bind_to_any_port("127.0.0.1");
    if (bound > 0 && ::listen(listenSocket, LISTEN_BACKLOG) == 0) {
        port = bound;
        thread = std::thread([this] { server.listen_after_bind(); });
        if (!waitUntilRunning()) {
            port = 0;
        }
    }
}

LoopbackServer::~LoopbackServer() {
    // stop() is lost on a server whose thread has not begun listening yet.
    waitUntilRunning();
    server.stop();
    if (thread.joinable()) {
        thread.join();
    }
}

bool LoopbackServer::waitUntilRunning() {
    const auto deadline = std::chrono::steady_clock::now() + START_LIMIT;
    while (thread.joinable() && !server.is_running()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::string LoopbackServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

}  // namespace nettest
