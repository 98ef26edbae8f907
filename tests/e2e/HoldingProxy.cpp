/*
 * Relays HTTP messages between the game and a server on the same machine, and can stop a record
 * post on either side of the server. One thread accepts connections and starts a worker for each,
 * which reads a request, forwards it on a fresh connection and sends the reply back. The mode, the
 * held and stopping flags and the list of clients are shared under one lock. A held worker sleeps
 * until the destructor wakes it.
 */
#include "e2e/HoldingProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace e2e {
namespace {

// send may take only part of the bytes, so it is repeated from where it stopped. MSG_NOSIGNAL
// turns a write to a closed connection into an error; otherwise SIGPIPE would end the whole test
// program.
bool SendAll(int socket, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads one HTTP message (headers and a Content-Length body) from `socket`; `buffer` keeps what
// came after it.
std::optional<std::string> ReadMessage(int socket, std::string& buffer) {
    char chunk[4096];
    auto fill = [&] {
        ssize_t n = ::recv(socket, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    };
    std::size_t headerEnd;
    // The buffer is searched before anything is received, since it may already hold the next
    // message.
    while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        if (!fill()) return std::nullopt;
    }
    // Moves past the blank line: for "GET / HTTP/1.1" it goes from 14 to 18, where a body would
    // begin.
    headerEnd += 4;
    std::size_t length = 0;
    std::string headers = buffer.substr(0, headerEnd);
    // Header names may come in any case, so a lowered copy is searched while the message keeps its
    // own spelling. Without the cast, a negative char would be undefined behaviour in tolower.
    for (char& c : headers) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (auto at = headers.find("content-length:"); at != std::string::npos)
        length = std::strtoul(headers.c_str() + at + 15, nullptr, 10);
    while (buffer.size() < headerEnd + length) {
        if (!fill()) return std::nullopt;
    }
    std::string message = buffer.substr(0, headerEnd + length);
    buffer.erase(0, headerEnd + length);
    return message;
}

int ConnectTo(int port) {
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

// The server's answer to one request, on a connection of its own.
std::optional<std::string> Forward(int serverPort, const std::string& request) {
    int upstream = ConnectTo(serverPort);
    if (upstream < 0) return std::nullopt;
    std::string buffer;
    std::optional<std::string> reply;
    // If sending fails, the reply stays empty and the caller drops the client.
    if (SendAll(upstream, request)) reply = ReadMessage(upstream, buffer);
    ::close(upstream);
    return reply;
}

}  // namespace

HoldingProxy::HoldingProxy(int port) : serverPort(port) {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port 0 lets the system choose a free port, which getsockname then reads back for baseUrl.
    address.sin_port = 0;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, 16);
    socklen_t size = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    listenPort = ntohs(address.sin_port);
    acceptor = std::thread([this] { AcceptLoop(); });
}

HoldingProxy::~HoldingProxy() {
    {
        // Shutting the sockets down wakes workers blocked in recv, and the notification wakes the
        // held ones. The lock must be released before the joins, because workers take it to
        // finish.
        std::lock_guard guard(lock);
        stopping = true;
        for (int client : clients) ::shutdown(client, SHUT_RDWR);
        changed.notify_all();
    }
    ::shutdown(listener, SHUT_RDWR);
    ::close(listener);
    // The acceptor goes first: only it adds workers, so the list can then be walked without the
    // lock.
    acceptor.join();
    for (std::thread& worker : workers) worker.join();
}

void HoldingProxy::setMode(Mode now) {
    std::lock_guard guard(lock);
    mode = now;
    // Forgets an earlier hold, so WaitUntilHeld answers for the new mode.
    held = false;
}

bool HoldingProxy::WaitUntilHeld(double seconds) {
    std::unique_lock guard(lock);
    // A hold that began before the call counts at once; a timeout returns false.
    return changed.wait_for(guard, std::chrono::duration<double>(seconds), [&] { return held; });
}

void HoldingProxy::AcceptLoop() {
    while (true) {
        int client = ::accept(listener, nullptr, nullptr);
        std::lock_guard guard(lock);
        if (client < 0 || stopping) {
            if (client >= 0) ::close(client);
            return;
        }
        clients.push_back(client);
        workers.emplace_back([this, client] { Serve(client); });
    }
}

void HoldingProxy::Hold() {
    std::unique_lock guard(lock);
    held = true;
    changed.notify_all();
    // Only stopping ends the wait. A change of mode does not release a post that is already held.
    changed.wait(guard, [&] { return stopping; });
}

void HoldingProxy::Serve(int client) {
    std::string buffer;
    while (auto request = ReadMessage(client, buffer)) {
        Mode now;
        {
            // The mode is read once per request, so a change applies from the next request on.
            std::lock_guard guard(lock);
            now = mode;
        }
        const bool recordPost = request->find("player_update.php") != std::string::npos;
        if (recordPost && now == Mode::HoldRequest) {
            Hold();
            break;
        }
        std::optional<std::string> reply = Forward(serverPort, *request);
        if (!reply) break;
        if (recordPost && now == Mode::HoldReply) {
            Hold();
            break;
        }
        if (!SendAll(client, *reply)) break;
    }
    // Removing and closing under one lock keeps the destructor from shutting down a descriptor
    // number that has been closed and given to something else.
    std::lock_guard guard(lock);
    std::erase(clients, client);
    ::close(client);
}

}  // namespace e2e
