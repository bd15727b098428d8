// The whole game, headless: the real "GamePlay" scene with its city, player, cameras, stand-in
// pedestrians, parked cars and street traffic, run for a simulated minute at 60 frames a
// second. The frame time covers every behaviour, physics, navigation, animation, audio and the
// headless renderer's culling.
//
//   bench_gameplay [seconds]
//
// Two cases: the scene's own traffic limits (30 pedestrians, 20 vehicles; target ≤ 2 ms a
// frame on average) and a crowded city (300 pedestrians, 100 vehicles; target ≤ 12 ms).
// Each prints one line: load time, mean, median, p99 and worst frame, and how many
// pedestrians and vehicles were alive at the end.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/EngineSetup.h"
#include "app/Options.h"
#include "game/state/AIContoller.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/BuildList.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(rank, values.size() - 1)];
}

void runCase(const char* name, int humans, int vehicles, double seconds) {
    auto prefs = platform::PreferenceStore::inMemory();
    platform::PlayerPrefs::use(prefs.get());
    {
        platform::World world;
        world.random().seed(1);
        auto& input = world.services().emplace<platform::Input>();
        world.addHook(platform::FramePhase::Input,
                      [&] { input.beginFrame(static_cast<float>(kFrame)); });
        app::Options options;
        options.headless = true;
        app::installEngine(world, options, app::assetsDirectory());
        scenes::registerBuildList(world);

        const auto loadStart = Clock::now();
        world.LoadSceneImmediately("GamePlay");
        world.frame(kFrame);  // the set-up places the player and the city
        const double loadMs = millisSince(loadStart);

        if (game::AIContoller* registry = game::AIContoller::manager.get()) {
            registry->maxHumans = humans;
            registry->maxVehicles = vehicles;
        }
        // Let the traffic fill up to its limits before measuring.
        for (int i = 0; i < 600; ++i) {
            world.frame(kFrame);
        }
        const int frames = static_cast<int>(seconds / kFrame);
        std::vector<double> ms;
        ms.reserve(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            const auto start = Clock::now();
            world.frame(kFrame);
            ms.push_back(millisSince(start));
        }
        double sum = 0.0;
        for (double v : ms) {
            sum += v;
        }
        const game::AIContoller* registry = game::AIContoller::manager.get();
        std::printf(
            "%s humans=%d vehicles=%d load_ms=%.1f mean_frame_ms=%.3f median_frame_ms=%.3f "
            "p99_frame_ms=%.3f max_frame_ms=%.3f frames=%d alive_humans=%d alive_vehicles=%d\n",
            name, humans, vehicles, loadMs, sum / static_cast<double>(ms.size()),
            percentile(ms, 0.5), percentile(ms, 0.99), *std::max_element(ms.begin(), ms.end()),
            frames, registry ? registry->currentHumans : -1,
            registry ? registry->currentVehicles : -1);
        std::fflush(stdout);
    }
    platform::PlayerPrefs::use(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 60.0;
    platform::Log::setEcho(false);
    runCase("gameplay/default-traffic", 30, 20, seconds);
    runCase("gameplay/crowded", 300, 100, seconds);
    return 0;
}
