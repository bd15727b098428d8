/*
 * Fetches http and https addresses through libcurl's multi interface and reads scheme-less ones as
 * files below a root folder, giving the caller a shared handle to watch. `get` sorts the address
 * into network, local or refused and queues a `Transfer`; `poll` then advances the queue, and all
 * three kinds end in `finish`. During `poll`, libcurl calls `receive`, which fills the request's
 * body under its byte cap. The service and the caller share each `WebRequest`, while the
 * `Transfer` and its curl handle belong to the service alone.
 */
#include "platform/net/WebRequests.h"

#include <curl/curl.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform::net {
namespace {

CURLM* asMulti(void* multi) {
    return static_cast<CURLM*>(multi);
}

// The function-local static makes the global set-up run once per process, however many services
// are built. The constructor calls this before `curl_multi_init`, since libcurl wants its global
// state ready first.
void initialiseCurlOnce() {
    static const bool initialised = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)initialised;
}

// The scheme of an address ("https"), or empty when it has none (a local path). A Windows
// drive letter does not occur here; one letter before ':' still counts as a scheme.
std::string schemeOf(const std::string& address) {
    const auto colon = address.find(':');
    if (colon == std::string::npos || colon == 0) {
        return {};
    }
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = address[i];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok) {
            return {};
        }
    }
    std::string scheme = address.substr(0, colon);
    for (char& c : scheme) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return scheme;
}

// An empty path is refused as well as a rooted one. The root checks go beyond `is_absolute`
// because on Windows a path such as "\x" has a root directory without being absolute.
bool isSafeLocalPath(const std::filesystem::path& path) {
    if (path.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        return false;
    }
    // Whole components are compared, so "a/../b" is refused while a file named "a..b" passes.
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace

// A set `easy` marks a network transfer, which libcurl's messages complete; without it, `poll`
// finishes the entry itself, testing `refusal` before `local`.
struct WebRequests::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    std::string refusal;  // set for an address that never goes out
    bool local = false;
    std::filesystem::path localPath;
};

// Returning less than was handed over makes libcurl abort the transfer: the byte cap holds
// even when the server sends no length or a false one.
std::size_t WebRequests::receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto* request = static_cast<WebRequest*>(user);
    const std::size_t bytes = size * count;
    // A body of exactly `maxBytes_` is accepted: with a cap of 100 and 90 bytes held, 10 more fit
    // and 11 abort the transfer. The flag lets `poll` tell this abort from other write errors.
    if (request->body_.size() + bytes > request->maxBytes_) {
        request->overflowed_ = true;
        return 0;
    }
    request->body_.append(data, bytes);
    return bytes;
}

WebRequests::WebRequests(std::filesystem::path localRoot) : localRoot_(std::move(localRoot)) {
    initialiseCurlOnce();
    multi_ = curl_multi_init();
}

// Easy handles leave the multi handle and are freed before it is cleaned up, the order libcurl
// asks for.
WebRequests::~WebRequests() {
    for (auto& transfer : transfers_) {
        if (transfer->easy) {
            curl_multi_remove_handle(asMulti(multi_), transfer->easy);
            curl_easy_cleanup(transfer->easy);
        }
    }
    curl_multi_cleanup(asMulti(multi_));
}

WebRequests& WebRequests::install(World& world, std::filesystem::path localRoot) {
    auto& service = world.services().emplace<WebRequests>(std::move(localRoot));
    // The hook looks the service up on each run instead of capturing it, so it does nothing when
    // the world no longer has one.
    world.addHook(FramePhase::Input, [&world] {
        if (auto* requests = world.services().find<WebRequests>()) {
            requests->poll();
        }
    });
    return service;
}

std::shared_ptr<const WebRequest> WebRequests::get(const std::string& address,
                                                   const RequestLimits& limits) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::make_shared<WebRequest>();
    WebRequest& request = *transfer->request;
    request.address_ = address;
    request.maxBytes_ = limits.maxBytes;
    std::shared_ptr<const WebRequest> handle = transfer->request;

    const std::string scheme = schemeOf(address);
    if (scheme.empty()) {
        transfer->local = true;
        transfer->localPath = std::filesystem::path(address).lexically_normal();
        // The check takes the address as given, not `localPath`: normalising turns "a/../b" into
        // "b" and would hide the ".." that must be refused.
        if (!isSafeLocalPath(std::filesystem::path(address))) {
            transfer->refusal = "a local address must be a relative path inside the game's folder";
        }
    } else if (scheme != "http" && scheme != "https") {
        transfer->refusal = "only http and https addresses are fetched, not " + scheme + ":";
    } else if (CURL* easy = curl_easy_init()) {
        transfer->easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytes);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
        // This stops a transfer whose declared length is already over the cap; `receive` covers
        // bodies whose length is missing or wrong.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "kestrel-city");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequests::receive);
        // libcurl keeps this raw pointer and the one to the transfer below. Both objects live on
        // the heap, so growth of `transfers_` moves neither, and they must last until the easy
        // handle is released.
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        curl_multi_add_handle(asMulti(multi_), easy);
    } else {
        transfer->refusal = "the download library could not start a transfer";
    }
    transfers_.push_back(std::move(transfer));
    return handle;
}

void WebRequests::poll() {
    // Local files and refusals finish on the poll after their request, like transfers do.
    for (auto& transfer : transfers_) {
        if (transfer->request->done_ || transfer->easy) {
            continue;
        }
        if (!transfer->refusal.empty()) {
            finish(*transfer, transfer->refusal);
        } else if (transfer->local) {
            finishLocal(*transfer);
        }
    }
    if (!transfers_.empty()) {
        int running = 0;
        curl_multi_perform(asMulti(multi_), &running);
        int queued = 0;
        // Completion is read from the message queue, not from `running`; one `curl_multi_perform`
        // call may finish several transfers, so the queue is drained.
        while (CURLMsg* message = curl_multi_info_read(asMulti(multi_), &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            WebRequest& request = *transfer->request;
            long status = 0;
            curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            request.status_ = status;
            std::string error;
            // Size comes first because an abort by `receive` also reports a write error, whose
            // general text would hide the cause. The HTTP status matters last: a 404 is a
            // successful transfer to libcurl.
            if (request.overflowed_ || message->data.result == CURLE_FILESIZE_EXCEEDED) {
                error = "the body is larger than " + std::to_string(request.maxBytes_) + " bytes";
            } else if (message->data.result != CURLE_OK) {
                error = curl_easy_strerror(message->data.result);
            } else if (status >= 400) {
                error = "the server answered " + std::to_string(status);
            }
            curl_multi_remove_handle(asMulti(multi_), message->easy_handle);
            curl_easy_cleanup(message->easy_handle);
            transfer->easy = nullptr;
            finish(*transfer, error);
        }
    }
    // Entries are dropped after both passes, so neither loop sees the vector change. A caller's
    // handle keeps its `WebRequest` alive beyond this.
    std::erase_if(transfers_, [](const auto& t) { return t->request->done_; });
}

std::size_t WebRequests::pending() const {
    return transfers_.size();
}

void WebRequests::finishLocal(Transfer& transfer) {
    WebRequest& request = *transfer.request;
    std::ifstream file(localRoot_ / transfer.localPath, std::ios::binary);
    if (!file) {
        finish(transfer, "cannot read " + transfer.localPath.string());
        return;
    }
    std::string body;
    char chunk[16384];
    // The last, short read sets the stream's fail state but still delivers bytes, hence the
    // `gcount` test. A 20000-byte file arrives as 16384, then 3616, and the next read gives 0 and
    // ends the loop.
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        body.append(chunk, static_cast<std::size_t>(file.gcount()));
        if (body.size() > request.maxBytes_) {
            finish(transfer,
                   "the body is larger than " + std::to_string(request.maxBytes_) + " bytes");
            return;
        }
    }
    request.body_ = std::move(body);
    finish(transfer, {});
}

// An empty `error` means success. On failure the body is cleared, since it may hold part of a
// download or the page sent with an error status.
void WebRequests::finish(Transfer& transfer, const std::string& error) {
    WebRequest& request = *transfer.request;
    request.done_ = true;
    if (!error.empty()) {
        request.error_ = error;
        request.body_.clear();
        Log::Warning("Download of " + request.address_ + " failed: " + error);
    }
}

}  // namespace platform::net
