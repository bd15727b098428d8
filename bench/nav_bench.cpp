// Navigation speed on a generated city of 1 km²: an 8 × 8 grid of blocks between 20 m
// streets, each block holding four buildings of random size (seeded) that the mesh leaves
// out as holes. Measured: the bake without a cache, the load of the same mesh from the
// cache, a path query across the city, a wander-target sample, and whole frames with 500
// walking agents.
// Targets: bake ≤ 2 s, cached load ≤ 50 ms, cross-city path median ≤ 100 µs, 500 agents
// ≤ 1 ms per frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshService.h"

namespace {

namespace fs = std::filesystem;
using platform::Vector3;

constexpr float kCitySize = 1000.0f;
constexpr int kBlocks = 8;
constexpr float kBlockPitch = kCitySize / kBlocks;  // 125 m: a block and half of each street
constexpr float kStreetWidth = 20.0f;

// A temporary cache directory, removed afterwards.
struct TempDir {
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "kc-nav-bench-XXXXXX").string();
        path = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// Ground over the whole city and four buildings per block, each in its own quarter.
void addCity(platform::NavMeshService& nav) {
    platform::Random random(2024);
    nav.addWalkableBox(Vector3(kCitySize / 2, -0.5f, kCitySize / 2),
                       Vector3(kCitySize, 1.0f, kCitySize), platform::kIdentity);
    const float blockSize = kBlockPitch - kStreetWidth;
    const float quarter = blockSize / 2;
    for (int bx = 0; bx < kBlocks; ++bx) {
        for (int bz = 0; bz < kBlocks; ++bz) {
            const float x0 = bx * kBlockPitch + kStreetWidth / 2;
            const float z0 = bz * kBlockPitch + kStreetWidth / 2;
            for (int q = 0; q < 4; ++q) {
                const float w = random.Range(30.0f, quarter - 6.0f);
                const float d = random.Range(30.0f, quarter - 6.0f);
                const float h = random.Range(10.0f, 40.0f);
                const float cx = x0 + (q % 2) * quarter + quarter / 2;
                const float cz = z0 + (q / 2) * quarter + quarter / 2;
                nav.addObstacleBox(Vector3(cx, h / 2, cz), Vector3(w, h, d), platform::kIdentity);
            }
        }
    }
}

// A random point on a street (the streets run along the block edges).
Vector3 streetPoint(platform::Random& random) {
    const float along = random.Range(5.0f, kCitySize - 5.0f);
    const float street = static_cast<float>(random.Range(1, kBlocks)) * kBlockPitch;
    return random.value() < 0.5f ? Vector3(street, 0, along) : Vector3(along, 0, street);
}

void BM_BakeCity(benchmark::State& state) {
    for (auto _ : state) {
        platform::World world;
        platform::NavMeshSettings settings;
        settings.useCache = false;
        auto& nav = platform::NavMeshService::install(world, settings);
        addCity(nav);
        if (!nav.bake()) {
            state.SkipWithError("bake failed");
            return;
        }
        state.counters["tiles"] = nav.stats().tiles;
        state.counters["polygons"] = nav.stats().polygons;
    }
}
BENCHMARK(BM_BakeCity)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_LoadCityFromCache(benchmark::State& state) {
    TempDir cache;
    platform::World world;
    auto& nav = platform::NavMeshService::install(world, platform::NavMeshSettings{cache.path});
    addCity(nav);
    nav.bake();
    for (auto _ : state) {
        nav.bake();
    }
    if (nav.stats().cacheLoads == 0) {
        state.SkipWithError("the cache was not used");
    }
}
BENCHMARK(BM_LoadCityFromCache)->Unit(benchmark::kMillisecond)->UseRealTime();

// One shared city mesh for the query and agent benchmarks.
struct City {
    City() : nav(platform::NavMeshService::install(world, platform::NavMeshSettings{cache.path})) {
        addCity(nav);
        nav.bake();
    }
    TempDir cache;
    platform::World world;
    platform::NavMeshService& nav;
};

City& city() {
    static City shared;
    return shared;
}

// `/0`: corner to corner, both diagonals both ways (the search covers the whole city);
// `/1`: edge to edge along the middle streets, both ways. Trips alternate, as a game's would.
void BM_PathAcrossCity(benchmark::State& state) {
    platform::NavMeshService& nav = city().nav;
    const std::vector<std::pair<Vector3, Vector3>> diagonal = {
        {{5, 0, 5}, {995, 0, 995}},
        {{995, 0, 5}, {5, 0, 995}},
        {{995, 0, 995}, {5, 0, 5}},
        {{5, 0, 995}, {995, 0, 5}},
    };
    const std::vector<std::pair<Vector3, Vector3>> straight = {
        {{5, 0, 500}, {995, 0, 500}},
        {{500, 0, 5}, {500, 0, 995}},
        {{995, 0, 500}, {5, 0, 500}},
        {{500, 0, 995}, {500, 0, 5}},
    };
    const auto& trips = state.range(0) == 0 ? diagonal : straight;
    std::size_t next = 0;
    double metres = 0.0;
    for (auto _ : state) {
        const auto& trip = trips[next++ % trips.size()];
        const platform::NavMeshPath path =
            nav.CalculatePath(trip.first, trip.second, platform::kAllAreas);
        if (path.status != platform::NavMeshPathStatus::PathComplete) {
            state.SkipWithError("no complete path across the city");
            return;
        }
        for (std::size_t i = 1; i < path.corners.size(); ++i) {
            metres += glm::distance(path.corners[i - 1], path.corners[i]);
        }
        benchmark::DoNotOptimize(path.corners.data());
    }
    // The path's length shows that a faster search still finds a short way.
    state.counters["metres"] = benchmark::Counter(metres / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PathAcrossCity)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// A pedestrian's wander target: a random point within 200 m (above and below the ground
// too) moved onto the mesh.
void BM_SampleRandomPointWithin200m(benchmark::State& state) {
    platform::NavMeshService& nav = city().nav;
    platform::Random random(11);
    int found = 0;
    for (auto _ : state) {
        const Vector3 around = streetPoint(random);
        const auto hit = nav.SamplePosition(around + random.insideUnitSphere() * 200.0f, 200.0f, 1);
        found += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SampleRandomPointWithin200m)->Unit(benchmark::kMicrosecond);

// 500 agents on the streets walking to far-off street points; one iteration is one frame.
// `/1` times frames in which every agent asks for a new path (computed at the frame's
// start); `/0` times ordinary walking frames.
void BM_500AgentsFrame(benchmark::State& state) {
    const bool replan = state.range(0) != 0;
    platform::World world;
    auto& nav =
        platform::NavMeshService::install(world, platform::NavMeshSettings{city().cache.path});
    addCity(nav);
    nav.bake();
    platform::Random random(7);
    std::vector<platform::NavMeshAgent*> agents;
    for (int i = 0; i < 500; ++i) {
        platform::GameObject& object = world.CreateGameObject("Pedestrian");
        object.transform().setPosition(streetPoint(random));
        agents.push_back(&object.AddComponent<platform::NavMeshAgent>());
        agents.back()->SetDestination(streetPoint(random));
    }
    for (int i = 0; i < 30; ++i) {
        world.frame(1.0 / 60.0);
    }
    for (auto _ : state) {
        if (replan) {
            state.PauseTiming();
            for (auto* agent : agents) {
                agent->SetDestination(streetPoint(random));
            }
            state.ResumeTiming();
        }
        world.frame(1.0 / 60.0);
    }
    int walking = 0;
    for (auto* agent : agents) {
        walking += agent->hasPath() && glm::length(agent->velocity()) > 0.5f ? 1 : 0;
    }
    state.counters["walking"] = walking;
}
BENCHMARK(BM_500AgentsFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
