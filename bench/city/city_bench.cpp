// The procedural city: planning from the default configuration, building its scene objects,
// and loading a scene that plans and builds the city, merges its static geometry and loads
// its navigation mesh from a warm cache, up to the end of the first frame (the city's share of
// the gameplay scene's load).
// Target: the gameplay scene loads in at most 1 s with a cached navigation mesh.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "scenes/city/CityBuilder.h"

namespace {

namespace fs = std::filesystem;

// A temporary cache directory, removed afterwards.
struct TempDir {
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "kc-city-bench-XXXXXX").string();
        path = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// The services a gameplay load touches: physics, navigation (cached in `cache`), renderer.
void installServices(platform::World& world, const fs::path& cache) {
    platform::PhysicsWorld::install(world);
    platform::NavMeshService::install(world, platform::NavMeshSettings{cache});
    platform::Renderer::install(world);
    world.scenes().add("City", [](platform::World& w) {
        scenes::buildCity(w, scenes::planCity(scenes::CityConfig{}));
    });
}

void BM_PlanCity(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(scenes::planCity(scenes::CityConfig{}));
    }
}
BENCHMARK(BM_PlanCity)->Unit(benchmark::kMillisecond);

void BM_BuildCity(benchmark::State& state) {
    const scenes::CityPlan plan = scenes::planCity(scenes::CityConfig{});
    TempDir cache;
    for (auto _ : state) {
        state.PauseTiming();
        {
            platform::World world;
            installServices(world, cache.path);
            state.ResumeTiming();
            const scenes::CityObjects objects = scenes::buildCity(world, plan);
            state.counters["props"] = static_cast<double>(objects.props.size());
            state.PauseTiming();
        }
        platform::Log::clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildCity)->Unit(benchmark::kMillisecond)->UseRealTime();

// Plan, build, merge and navigation from a warm cache, as one scene load, and its first frame.
void BM_LoadCitySceneWarmNavCache(benchmark::State& state) {
    TempDir cache;
    {
        platform::World warm;
        installServices(warm, cache.path);
        warm.LoadSceneImmediately("City");
    }
    for (auto _ : state) {
        state.PauseTiming();
        {
            platform::World world;
            installServices(world, cache.path);
            state.ResumeTiming();
            world.LoadSceneImmediately("City");
            // The first frame too: physics takes in the new colliders at its first step.
            world.frame(0.02);
            state.PauseTiming();
            const auto* nav = world.services().find<platform::NavMeshService>();
            if (nav->stats().cacheLoads != 1) {
                state.SkipWithError("the navigation cache was not used");
            }
            state.counters["nav_ms"] = nav->stats().lastBuildMilliseconds;
        }
        platform::Log::clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadCitySceneWarmNavCache)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of the loaded city seen from over the harbour with nothing else in it (one
// physics step, culling and batching without a GPU): what the city itself costs every frame.
void BM_CityIdleFrame(benchmark::State& state) {
    TempDir cache;
    platform::World world;
    installServices(world, cache.path);
    world.LoadSceneImmediately("City");
    platform::GameObject& camera = world.CreateGameObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({60.0f, 110.0f, -620.0f});
    camera.transform().LookAt({0.0f, 0.0f, -250.0f});
    camera.AddComponent<platform::Camera>();
    for (int i = 0; i < 10; ++i) {
        world.frame(0.02);
    }
    for (auto _ : state) {
        world.frame(0.02);
    }
    const platform::RenderStats& stats = world.services().find<platform::Renderer>()->stats();
    state.counters["draws"] = stats.drawCalls;
    state.counters["batches"] = stats.visibleBatches;
    state.counters["renderers"] = stats.visibleRenderers;
}
BENCHMARK(BM_CityIdleFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same without a cache: the first load on a machine.
void BM_LoadCitySceneColdNav(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            TempDir cache;
            platform::World world;
            installServices(world, cache.path);
            state.ResumeTiming();
            world.LoadSceneImmediately("City");
            state.PauseTiming();
        }
        platform::Log::clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadCitySceneColdNav)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
