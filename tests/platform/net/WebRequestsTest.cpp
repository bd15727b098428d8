/*
 * Runs the download service against a local server that answers well, badly or not at all, and
 * against files in a temporary folder. A request is started with get, advances while the service
 * is polled, and is then read through the shared handle that get returned. Tests start several
 * requests together, poll until none is pending and then check the outcomes. The limits are short,
 * so that a silent server costs seconds at most.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/net/WebRequests.h"
#include "tests/platform/net/LocalHttpServer.h"

namespace {

using platform::net::RequestLimits;
using platform::net::WebRequest;
using platform::net::WebRequests;
using testing_support::LocalHttpServer;

// Routes of a server that misbehaves in each of the ways a promotion server might.
void route(const std::string& path, const std::function<bool(const std::string&)>& send,
           const std::atomic<bool>& stopping) {
    if (path == "/list") {
        send(LocalHttpServer::response(200, "<plist>ok</plist>"));
    } else if (path == "/missing") {
        send(LocalHttpServer::response(404, "no"));
    } else if (path == "/hang") {
        while (!stopping) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    } else if (path == "/endless") {
        send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        const std::string chunk(16384, 'x');
        while (!stopping && send(chunk)) {
        }
    } else if (path == "/huge") {
        send(LocalHttpServer::response(200, std::string(3 << 20, 'y')));
    } else if (path == "/loop") {
        // Redirects to itself without end, so only the client's redirect limit can stop it.
        send(LocalHttpServer::response(302, "", "Location: /loop\r\n"));
    } else if (path.starts_with("/hop")) {
        // /hop3 leads through /hop2 and /hop1 to /list, three redirects in all, and /hop4 takes
        // one more. A number must follow "/hop", or stoi throws.
        const int left = std::stoi(path.substr(4));
        send(LocalHttpServer::response(
            302, "",
            "Location: " + (left > 1 ? "/hop" + std::to_string(left - 1) : "/list") + "\r\n"));
    } else if (path == "/to-file") {
        send(LocalHttpServer::response(302, "", "Location: file:///etc/passwd\r\n"));
    } else if (path == "/trickle") {
        send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n");
        // One byte every 300 ms would take about 300 s for the promised 1000 bytes, far beyond the
        // limits in quick().
        while (!stopping && send("t")) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    }
}

class WebRequestsTest : public ::testing::Test {
  protected:
    // folder() assigns root while requests is being initialised, so root has to be declared before
    // requests. On the way out requests is destroyed before server, by the reverse of the
    // declaration order.
    WebRequestsTest() : server(route), requests(folder()) { platform::Log::clear(); }
    ~WebRequestsTest() override { std::filesystem::remove_all(root); }

    std::filesystem::path folder() {
        root = std::filesystem::temp_directory_path() /
               ("kc-net-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "promotion");
        std::ofstream(root / "promotion" / "list.plist") << "<plist>local</plist>";
        std::ofstream(root / "big.bin") << std::string(2 << 20, 'b');
        return root;
    }

    // Polls as frames would until every request has finished (bounded by their own limits).
    void finishAll() {
        // The 1000 rounds of 10 ms allow at least 10 s, well over the 1.5 s total limit of
        // quick(), and keep a stuck request from hanging the test.
        for (int i = 0; i < 1000 && requests.pending() > 0; ++i) {
            requests.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    static RequestLimits quick() {
        RequestLimits limits;
        limits.connectTimeoutMs = 1000;
        limits.totalTimeoutMs = 1500;
        limits.lowSpeedSeconds = 1;
        limits.lowSpeedBytes = 100;
        return limits;
    }

    std::filesystem::path root;
    LocalHttpServer server;
    WebRequests requests;
};

TEST_F(WebRequestsTest, ABodyArrivesOnALaterPollAndRedirectsUpToThreeAreFollowed) {
    auto list = requests.get(server.url("/list"), quick());
    auto hops = requests.get(server.url("/hop3"), quick());
    EXPECT_FALSE(list->isDone()) << "nothing finishes before the frame poll";
    finishAll();
    EXPECT_TRUE(list->succeeded()) << list->error();
    EXPECT_EQ(list->body(), "<plist>ok</plist>");
    EXPECT_EQ(list->status(), 200);
    EXPECT_TRUE(hops->succeeded()) << hops->error();
    EXPECT_EQ(hops->body(), "<plist>ok</plist>");
}

TEST_F(WebRequestsTest, MisbehavingServersEndInAnErrorWithoutABody) {
    struct Case {
        const char* path;
        const char* errorPart;
    };
    // "imeout" and "edirect" leave out the first letter so that either capitalisation matches. An
    // empty part is found in any message, so those rows check the failure but not its wording.
    // /endless sends no length and /huge announces 3 MiB, so the cap is tried both with and
    // without a declared size.
    const Case cases[] = {
        {"/missing", "404"},
        {"/hang", "imeout"},
        {"/trickle", ""},
        {"/endless", "larger than 1048576 bytes"},
        {"/huge", "larger than 1048576 bytes"},
        {"/loop", "edirect"},
        {"/hop4", "edirect"},
        {"/to-file", ""},
    };
    std::vector<std::shared_ptr<const WebRequest>> started;
    for (const Case& c : cases) {
        started.push_back(requests.get(server.url(c.path), quick()));
    }
    finishAll();
    for (std::size_t i = 0; i < started.size(); ++i) {
        const auto& request = *started[i];
        EXPECT_TRUE(request.isDone()) << cases[i].path;
        EXPECT_FALSE(request.succeeded()) << cases[i].path;
        EXPECT_NE(request.error().find(cases[i].errorPart), std::string::npos)
            << cases[i].path << ": " << request.error();
        EXPECT_LE(request.body().size(), 0u) << cases[i].path;
        EXPECT_TRUE(platform::Log::contains("Download of " + server.url(cases[i].path) + " failed"))
            << cases[i].path;
    }
}

TEST_F(WebRequestsTest, OtherSchemesAndPathsOutsideTheLocalFolderAreRefused) {
    // "promotion/../../outside" starts inside the folder and then climbs out of it, so looking at
    // the first part of a path is not enough.
    const char* refused[] = {
        "ftp://127.0.0.1/list", "file:///etc/passwd",      "javascript:alert(1)", "/etc/passwd",
        "../outside.plist",     "promotion/../../outside", "gopher://127.0.0.1/"};
    std::vector<std::shared_ptr<const WebRequest>> started;
    for (const char* address : refused) {
        started.push_back(requests.get(address));
    }
    finishAll();
    for (std::size_t i = 0; i < started.size(); ++i) {
        EXPECT_TRUE(started[i]->isDone()) << refused[i];
        EXPECT_FALSE(started[i]->succeeded()) << refused[i];
    }
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(WebRequestsTest, LocalPathsAreReadInsideTheFolderUnderTheSameCap) {
    auto list = requests.get("promotion/list.plist");
    // The 2 MiB file exceeds the default cap of 1 MiB but fits the picture cap, so the same file
    // fails here and succeeds on the next line.
    auto big = requests.get("big.bin");
    auto bigPicture = requests.get("big.bin", RequestLimits::picture());
    auto missing = requests.get("promotion/none.plist");
    finishAll();
    EXPECT_EQ(list->body(), "<plist>local</plist>");
    EXPECT_NE(big->error().find("larger than"), std::string::npos);
    EXPECT_TRUE(bigPicture->succeeded()) << "pictures may be up to 4 MiB";
    EXPECT_FALSE(missing->succeeded());
}

TEST_F(WebRequestsTest, DroppingTheServiceMidTransferEndsItCleanly) {
    auto hang = std::make_unique<WebRequests>(root);
    auto request = hang->get(server.url("/endless"), quick());
    hang->poll();
    // The service goes while the endless body is still on its way. The request handle outlives it
    // and must remain readable, without reporting success.
    hang.reset();
    EXPECT_FALSE(request->succeeded());
}

}  // namespace
