/*
 * Opens a TCP socket on the loopback address, takes a single client from its queue and collects
 * the bytes sent, writing nothing back. The constructor binds and listens, but a client is taken
 * only when Receive is called, so a test calls it repeatedly until the bytes it wants are there.
 * Both sockets are non-blocking, which keeps Receive from waiting for a client or for data.
 */
#include "net/SilentListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

namespace nettest {

namespace {

constexpr int BACKLOG = 16;

// Opens a non-blocking TCP socket bound to a free port on 127.0.0.1 and reports the port.
int bindLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return -1;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 makes the kernel choose a free port; getsockname below then writes the chosen one
    // into address.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

SilentListener::SilentListener() {
    int bound = 0;
    listenFd = bindLoopback(bound);
    // The port is published only once listen succeeds. If listen fails, port stays 0 and the
    // destructor still closes the socket.
    if (listenFd >= 0 && ::listen(listenFd, BACKLOG) == 0) {
        port = bound;
    }
}

SilentListener::~SilentListener() {
    if (connectionFd >= 0) {
        ::close(connectionFd);
    }
    if (listenFd >= 0) {
        ::close(listenFd);
    }
}

std::string SilentListener::Url() const {
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

const std::string& SilentListener::Receive() {
    // Once a connection is held no further one is accepted, so received holds the bytes of a
    // single client.
    if (connectionFd < 0 && listenFd >= 0) {
        connectionFd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK);
    }
    if (connectionFd >= 0) {
        std::array<char, 65536> buffer{};
        // The loop ends on 0 (the client closed) and on -1, which a non-blocking read also gives
        // when nothing more is waiting. Bytes from earlier calls stay in received.
        for (ssize_t count = 0; (count = ::read(connectionFd, buffer.data(), buffer.size())) > 0;) {
            received.append(buffer.data(), static_cast<std::size_t>(count));
        }
    }
    return received;
}

int SilentListener::ClosedPort() {
    int port = 0;
    const int fd = bindLoopback(port);
    if (fd < 0) {
        return 0;
    }
    // Bound but never listening, then released: nothing accepts on it.
    ::close(fd);
    return port;
}

}  // namespace nettest
