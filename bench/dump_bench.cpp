// State dump of a world whose saved data holds many keys: the time should grow in proportion
// to the keys (50,000 and 200,000 keys).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/StateDump.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

void BM_DumpWithSavedKeys(benchmark::State& state) {
    auto store = platform::PreferenceStore::inMemory();
    for (int i = 0; i < state.range(0); ++i) {
        store->setInt("key" + std::to_string(i), i);
    }
    platform::PlayerPrefs::use(store.get());
    platform::World world;
    for (auto _ : state) {
        benchmark::DoNotOptimize(app::stateDumpJson(world, 1));
    }
    platform::PlayerPrefs::use(nullptr);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DumpWithSavedKeys)
    ->Arg(50000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
