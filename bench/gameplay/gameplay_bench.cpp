// The whole game, headless: the real "GamePlay" scene with its city, player, cameras, stand-in
// pedestrians, parked cars and street traffic, run for a simulated minute at 60 frames a
// second. The frame time covers every behaviour, physics, navigation, animation, audio and the
// headless renderer's culling.
//
//   bench_gameplay [seconds] [pedestrians/vehicles ...]
//
// Each pair of limits is one case (by default 30/20, the scene's own, then 100/50, 300/100
// and 1000/300). The clock starts only once the traffic has filled both limits, so every
// measured frame carries the whole crowd; a case that cannot fill within its time says so.
// Each prints one line: load and fill time, mean, median, p99 and worst frame, and how many
// pedestrians and vehicles were alive at the end.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/EngineSetup.h"
#include "app/Options.h"
#include "game/state/AIContoller.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/traffic/TrafficSpawner.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/BuildList.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
// Simulated time the traffic is given to reach its limits before the case is measured anyway.
constexpr double kFillLimitSeconds = 180.0;

struct Limits {
    int humans = 0;
    int vehicles = 0;
};

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(rank, values.size() - 1)];
}

// The scene's spawning suits its own 30/20: a ring of 70-150 m round the player holds about
// a hundred vehicles (new ones need free lanes at the path nodes, and they drive out of
// reach as fast as they come) and two pedestrians a pass take two minutes to reach a
// thousand. Larger cases widen the ring with the square root of the vehicles over a hundred
// (the same area per vehicle) and place more per pass, as a scene author tuning
// assets/traffic.json for such a crowd would; up to 300/100 the scene's own values stay.
struct SpawnScale {
    float distance = 1.0f;
    int perPass = 1;
};

SpawnScale spawnScaleFor(const Limits& limits) {
    SpawnScale scale;
    scale.distance = std::max(1.0f, std::sqrt(static_cast<float>(limits.vehicles) / 100.0f));
    scale.perPass = std::max(1, limits.humans / 300);
    return scale;
}

void scaleSpawning(platform::World& world, const SpawnScale& scale) {
    for (platform::TrafficSpawner* spawner : world.FindObjectsOfType<platform::TrafficSpawner>()) {
        spawner->spawnMinDistance *= scale.distance;
        spawner->spawnMaxDistance *= scale.distance;
        spawner->removeDistance *= scale.distance;
        spawner->spawnsPerPass *= scale.perPass;
    }
}

bool trafficFull(const Limits& limits) {
    const game::AIContoller* registry = game::AIContoller::manager.get();
    return registry && registry->currentHumans >= limits.humans &&
           registry->currentVehicles >= limits.vehicles;
}

void runCase(const Limits& limits, double seconds) {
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
            registry->maxHumans = limits.humans;
            registry->maxVehicles = limits.vehicles;
        }
        const SpawnScale scale = spawnScaleFor(limits);
        scaleSpawning(world, scale);
        // Spawning is paced, so a large crowd takes a while to gather: measure only once the
        // traffic has reached both limits.
        int fillFrames = 0;
        const int fillLimit = static_cast<int>(kFillLimitSeconds / kFrame);
        while (!trafficFull(limits) && fillFrames < fillLimit) {
            world.frame(kFrame);
            ++fillFrames;
        }
        const bool filled = trafficFull(limits);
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
            "gameplay/%d/%d load_ms=%.1f fill_s=%.1f%s spawn_ring_x=%.2f spawns_per_pass_x=%d "
            "mean_frame_ms=%.3f median_frame_ms=%.3f p99_frame_ms=%.3f max_frame_ms=%.3f "
            "frames=%d alive_humans=%d alive_vehicles=%d\n",
            limits.humans, limits.vehicles, loadMs, static_cast<double>(fillFrames) * kFrame,
            filled ? "" : " NOT_FULL", static_cast<double>(scale.distance), scale.perPass,
            sum / static_cast<double>(ms.size()), percentile(ms, 0.5), percentile(ms, 0.99),
            *std::max_element(ms.begin(), ms.end()), frames,
            registry ? registry->currentHumans : -1, registry ? registry->currentVehicles : -1);
        std::fflush(stdout);
    }
    platform::PlayerPrefs::use(nullptr);
}

}  // namespace

// "300/100" into limits; false for anything else.
bool parseLimits(std::string_view text, Limits& out) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return false;
    }
    const std::string humans(text.substr(0, slash));
    const std::string vehicles(text.substr(slash + 1));
    char* end = nullptr;
    const long h = std::strtol(humans.c_str(), &end, 10);
    if (humans.empty() || *end != '\0') {
        return false;
    }
    const long v = std::strtol(vehicles.c_str(), &end, 10);
    if (vehicles.empty() || *end != '\0' || h < 0 || v < 0 || h > 100000 || v > 100000) {
        return false;
    }
    out = Limits{static_cast<int>(h), static_cast<int>(v)};
    return true;
}

int main(int argc, char** argv) {
    double seconds = 60.0;
    std::vector<Limits> cases;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        Limits limits;
        char* end = nullptr;
        if (parseLimits(arg, limits)) {
            cases.push_back(limits);
        } else if (const double s = std::strtod(argv[i], &end); *end == '\0' && s > 0.0) {
            seconds = std::max(1.0, s);
        } else {
            std::fprintf(stderr,
                         "bench_gameplay: \"%s\" is neither seconds nor pedestrians/vehicles\n"
                         "usage: bench_gameplay [seconds] [pedestrians/vehicles ...]\n",
                         argv[i]);
            return 2;
        }
    }
    if (cases.empty()) {
        cases = {{30, 20}, {100, 50}, {300, 100}, {1000, 300}};
    }
    platform::Log::setEcho(false);
    for (const Limits& limits : cases) {
        runCase(limits, seconds);
    }
    return 0;
}
