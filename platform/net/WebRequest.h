#pragma once

#include <cstddef>
#include <string>

namespace platform::net {

/// Limits every download runs under. Untrusted servers may hang, trickle, send without end
/// or redirect in circles; each of these ends the request with an error instead.
struct RequestLimits {
    std::size_t maxBytes = 1 << 20;  ///< the body is refused beyond this many bytes
    long connectTimeoutMs = 5000;    ///< to connect
    long totalTimeoutMs = 20000;     ///< for the whole transfer
    long maxRedirects = 3;           ///< http and https only, like the first address
    long lowSpeedBytes = 100;        ///< a transfer slower than this per second ...
    long lowSpeedSeconds = 10;       ///< ... for this long is given up

    /// Text documents: 1 MiB.
    static RequestLimits text() { return {}; }
    /// Pictures: 4 MiB.
    static RequestLimits picture() {
        RequestLimits limits;
        limits.maxBytes = 4u << 20;
        return limits;
    }
};

/// One download: pending until the frame poll finishes it, then either a body or an error.
class WebRequest {
  public:
    /// The address asked for.
    const std::string& address() const { return address_; }
    /// Whether it has finished, well or not.
    bool isDone() const { return done_; }
    /// Finished with a body (status below 400).
    bool succeeded() const { return done_ && error_.empty(); }
    /// Why it failed; empty while pending and on success.
    const std::string& error() const { return error_; }
    /// The received body (empty on failure).
    const std::string& body() const { return body_; }
    /// The final HTTP status (0 for local files and failures before a response).
    long status() const { return status_; }

  private:
    friend class WebRequests;
    std::string address_;
    std::string body_;
    std::string error_;
    long status_ = 0;
    bool done_ = false;
    std::size_t maxBytes_ = 0;
    bool overflowed_ = false;
};

}  // namespace platform::net
