#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Services.h"
#include "platform/net/WebRequest.h"

namespace platform {
class World;
}

namespace platform::net {

/// Downloads for the game, on libcurl's multi interface polled once a frame on the main
/// thread, so a slow server never holds a frame. Only http and https addresses go out (also
/// for redirects), under `RequestLimits`, with certificate checks on. An address without a
/// scheme names a file under the local folder given at install (the game's assets), read
/// under the same byte cap; absolute paths and ".." are refused.
class WebRequests final : public Service {
  public:
    /// A service whose scheme-less addresses are read below `localRoot`.
    explicit WebRequests(std::filesystem::path localRoot);
    ~WebRequests() override;
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    /// Creates the service in `world` and polls it in each frame's input phase.
    static WebRequests& install(World& world, std::filesystem::path localRoot);

    /// Starts a download; it finishes during a later `poll`. A refused address finishes
    /// there with its reason too, so callers have one path.
    std::shared_ptr<const WebRequest> get(const std::string& address,
                                          const RequestLimits& limits = RequestLimits::text());
    /// Moves every transfer on without waiting and finishes those that are done.
    void poll();
    /// Transfers still running.
    std::size_t pending() const;

  private:
    struct Transfer;
    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* request);
    void finishLocal(Transfer& transfer);
    void finish(Transfer& transfer, const std::string& error);

    std::filesystem::path localRoot_;
    void* multi_ = nullptr;  // CURLM*, kept out of this header
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace platform::net
