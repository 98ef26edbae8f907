#include "net/SilentListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nettest {

namespace {

constexpr int BACKLOG = 16;

// Opens a TCP socket bound to a free port on 127.0.0.1 and reports the port.
int bindLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        return -1;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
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
    socketFd = bindLoopback(bound);
    if (socketFd >= 0 && ::listen(socketFd, BACKLOG) == 0) {
        port = bound;
    }
}

SilentListener::~SilentListener() {
    if (socketFd >= 0) {
        ::close(socketFd);
    }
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
