// Promotion downloads and their parsers, the work a frame may meet while the panels load:
// reading the promotion list, decoding a promoted picture, and one frame's poll of the
// download service while servers hang on every transfer (what a slow promotion server
// costs the frames that wait for it).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/ads/PromotionList.h"
#include "platform/net/PngDecoder.h"
#include "platform/net/WebRequests.h"
#include "platform/render/PngWriter.h"
#include "tests/platform/net/LocalHttpServer.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_ParseShippedPromotionList(benchmark::State& state) {
    const std::string list = readFile(fs::path(KC_SOURCE_ASSETS) / "promotion/more-games.plist");
    if (list.empty()) {
        state.SkipWithError("the shipped promotion list is missing");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::parsePromotionList(list));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * list.size()));
}
BENCHMARK(BM_ParseShippedPromotionList);

// A picture of side N with a colour gradient (so it compresses like artwork, not like a
// flat fill), written through the renderer's PNG writer.
std::string pictureOfSide(int side) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 255 / side);
            p[1] = static_cast<std::uint8_t>(y * 255 / side);
            p[2] = static_cast<std::uint8_t>((x ^ y) & 0xFF);
            p[3] = 255;
        }
    }
    const fs::path file =
        fs::temp_directory_path() / ("kc-ads-bench-" + std::to_string(side) + ".png");
    std::string error;
    if (!platform::writePng(file.string(), side, side, rgba, error)) {
        return {};
    }
    std::string bytes = readFile(file);
    fs::remove(file);
    return bytes;
}

void BM_DecodePromotedPicture(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const std::string bytes = pictureOfSide(side);
    if (bytes.empty()) {
        state.SkipWithError("could not write the picture");
        return;
    }
    for (auto _ : state) {
        platform::net::PictureResult decoded = platform::net::decodePng(bytes);
        if (!decoded.picture) {
            state.SkipWithError(decoded.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(decoded.picture->rgba.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes.size());
}
// The shipped pictures are 256 pixels a side; 2048 is the decoder's limit.
BENCHMARK(BM_DecodePromotedPicture)->Arg(256)->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

// One frame's poll while `transfers` downloads wait on a server that never answers.
void BM_PollWhileServersHang(benchmark::State& state) {
    const int transfers = static_cast<int>(state.range(0));
    testing_support::LocalHttpServer server([](const std::string&,
                                               const std::function<bool(const std::string&)>&,
                                               const std::atomic<bool>& stopping) {
        while (!stopping) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    platform::net::WebRequests requests(fs::temp_directory_path());
    std::vector<std::shared_ptr<const platform::net::WebRequest>> pending;
    for (int i = 0; i < transfers; ++i) {
        pending.push_back(requests.get(server.url("/hang/" + std::to_string(i))));
    }
    // Connected and waiting for an answer before the timing starts.
    for (int i = 0; i < 50; ++i) {
        requests.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (auto _ : state) {
        requests.poll();
    }
    if (requests.pending() != static_cast<std::size_t>(transfers)) {
        state.SkipWithError("transfers ended before the measurement did");
    }
}
BENCHMARK(BM_PollWhileServersHang)->Arg(1)->Arg(7)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
