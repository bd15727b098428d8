// Preference store speed: a cached point read and a durable write to a store in a temporary
// directory. The write benchmark also records every call's latency and reports the median
// and 99th percentile, which a mean would hide.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// A store in a fresh temporary directory, removed afterwards.
struct TempStore {
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "kc-prefs-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
        store = platform::PreferenceStore::open(dir);
    }
    ~TempStore() {
        store.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::unique_ptr<platform::PreferenceStore> store;
};

void fillLikeAGame(platform::PreferenceStore& store) {
    for (int i = 0; i < 40; ++i) {
        store.setInt("key" + std::to_string(i), i);
    }
    store.setInt("coins", 1250);
    store.setString("PurchasedItem", "AQIAAAAAAAAA");
}

void BM_PointReadCached(benchmark::State& state) {
    TempStore temp;
    if (!temp.store->isPersistent()) {
        state.SkipWithError("store is not persistent");
        return;
    }
    fillLikeAGame(*temp.store);
    const std::string key = "coins";
    for (auto _ : state) {
        benchmark::DoNotOptimize(temp.store->getInt(key, 0));
    }
}
BENCHMARK(BM_PointReadCached)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_DurableWrite(benchmark::State& state) {
    TempStore temp;
    if (!temp.store->isPersistent()) {
        state.SkipWithError("store is not persistent");
        return;
    }
    fillLikeAGame(*temp.store);
    const std::string key = "coins";
    std::vector<double> micros;
    micros.reserve(100000);
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        temp.store->setInt(key, ++value);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<std::size_t>(q * micros.size()))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_DurableWrite)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
