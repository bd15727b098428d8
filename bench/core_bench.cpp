// Engine core speed: the cost of dispatching Update to many behaviours. Each behaviour sits on
// its own scene object, as in a real scene. The whole-frame benchmark divides one frame's time
// by the number of behaviours, so the figure includes every other pass over the behaviour list
// (starts, fixed steps, late update, immediate-mode pass) that a frame makes; the baseline
// calls the same Update through a plain pointer array to show what the world adds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/core/World.h"

namespace {

// The cheapest Update that cannot be optimised away: it writes its own member.
class Ticker : public platform::Behaviour {
  public:
    void Update() override { ++ticks; }
    std::uint64_t ticks = 0;
};

// Wall-clock nanoseconds per item over a whole benchmark loop. Google Benchmark prints
// inverted rates in seconds, so the loop is timed here to print plain nanoseconds.
double nanosecondsPerItem(std::chrono::steady_clock::time_point start, std::int64_t items) {
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::nano>(elapsed).count() / static_cast<double>(items);
}

std::vector<Ticker*> populate(platform::World& world, std::int64_t count) {
    std::vector<Ticker*> tickers;
    tickers.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        tickers.push_back(&world.CreateGameObject("ticker").AddComponent<Ticker>());
    }
    return tickers;
}

void BM_FrameUpdateDispatch(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    platform::World world;
    const std::vector<Ticker*> tickers = populate(world, count);
    world.frame(1.0 / 60.0);  // runs every Start once, outside the measurement
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        world.frame(1.0 / 60.0);
    }
    const double perUpdate = nanosecondsPerItem(start, state.iterations() * count);
    benchmark::DoNotOptimize(tickers.front()->ticks);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_update"] = perUpdate;
}
BENCHMARK(BM_FrameUpdateDispatch)->Arg(10000)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_BaselineVirtualUpdate(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    platform::World world;
    const std::vector<Ticker*> tickers = populate(world, count);
    std::vector<platform::Behaviour*> behaviours(tickers.begin(), tickers.end());
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (platform::Behaviour* b : behaviours) {
            b->Update();
        }
        benchmark::ClobberMemory();
    }
    const double perUpdate = nanosecondsPerItem(start, state.iterations() * count);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_update"] = perUpdate;
}
BENCHMARK(BM_BaselineVirtualUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
