#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

/// A small HTTP/1.1 server on 127.0.0.1 at a free port, for download tests. Each connection
/// runs in its own thread and is answered by the route its path names; a route may also
/// hang, trickle or send without end until the server stops. Everything stops, and every
/// thread is joined, when the server goes.
class LocalHttpServer {
  public:
    /// What a route does with one connection: it writes to `send`, and should return once
    /// `stopping` reads true.
    using Route = std::function<void(const std::string& path,
                                     const std::function<bool(const std::string&)>& send,
                                     const std::atomic<bool>& stopping)>;

    explicit LocalHttpServer(Route route);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// "http://127.0.0.1:PORT" followed by `path`.
    std::string url(const std::string& path) const;
    /// Requests received so far.
    int requests() const { return requests_.load(); }

    /// A whole response with a length.
    static std::string response(int status, const std::string& body,
                                const std::string& extraHeaders = "");

  private:
    void acceptLoop();
    void serve(int client);

    Route route_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::thread acceptor_;
    std::mutex workersMutex_;
    std::vector<std::thread> workers_;
};

}  // namespace testing_support
