/*
 * Accepts loopback connections on one thread and serves each on a thread of its own, handing the
 * requested path to the route. The loops wait in short polls so that the stop flag, set by the
 * destructor, is noticed soon.
 */
#include "tests/platform/net/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {
namespace {

// Waits up to 50 ms for `fd` to be readable, so loops see the stop flag often.
bool readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 50) > 0;
}

}  // namespace

LocalHttpServer::LocalHttpServer(Route route) : route_(std::move(route)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one.
    address.sin_port = 0;
    if (listener_ < 0 ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0) {
        throw std::runtime_error("the test server cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    stopping_ = true;
    // The acceptor is joined first, so no worker can be added while the list is being joined.
    // Workers never take the mutex, so holding it here cannot block them.
    acceptor_.join();
    ::close(listener_);
    std::lock_guard lock(workersMutex_);
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Each extra header must bring its own line end, since the blank line that closes the headers
// follows directly.
std::string LocalHttpServer::response(int status, const std::string& body,
                                      const std::string& extraHeaders) {
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
           extraHeaders + "\r\n" + body;
}

void LocalHttpServer::acceptLoop() {
    while (!stopping_) {
        if (!readable(listener_)) {
            continue;
        }
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) {
            continue;
        }
        std::lock_guard lock(workersMutex_);
        workers_.emplace_back([this, client] { serve(client); });
    }
}

void LocalHttpServer::serve(int client) {
    std::string request;
    char buffer[4096];
    while (!stopping_ && request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        if (!readable(client)) {
            continue;
        }
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        request.append(buffer, static_cast<std::size_t>(n));
    }
    ++requests_;
    const auto start = request.find(' ');
    const auto end = request.find(' ', start + 1);
    // In "GET /list HTTP/1.1" the spaces are at 3 and 9, so five characters from index 4 give
    // "/list". A malformed request falls back to "/".
    const std::string path = start == std::string::npos || end == std::string::npos
                                 ? "/"
                                 : request.substr(start + 1, end - start - 1);
    auto send = [client](const std::string& bytes) {
        // MSG_NOSIGNAL turns a write to a closed connection into a false result instead of a
        // signal that would end the test program.
        return ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    };
    route_(path, send, stopping_);
    ::close(client);
}

}  // namespace testing_support
