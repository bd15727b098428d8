// Scenario benchmarks: whole-world situations timed frame by frame. Each case builds its own
// world, runs it and returns its samples; the program prints one line per case:
//
//   <case-name> N=<count> median_<sample>_us=... p99_<sample>_us=... samples=... [extras]
//
// Usage: bench_scenarios [filter]  — runs only the cases whose "<case-name>/<N>" contains
// `filter` (so "update/10000" picks one size, "instantiate" one family).
// To add a case, write a function returning `Samples` and add a row to `cases()`.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Prefab.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"

namespace {

using Clock = std::chrono::steady_clock;

// What a case measured: one sample per frame (or per repetition), in microseconds, plus
// figures derived from them.
struct Samples {
    std::string unit = "frame";  // what one sample is: printed as median_<unit>_us
    std::vector<double> micros;
    std::vector<std::pair<std::string, double>> extras;  // printed as key=value
};

// A named case at one size.
struct Case {
    std::string name;
    int count;
    std::function<Samples(int)> run;
};

double elapsedMicros(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Nearest-rank percentile of unsorted samples.
double percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(rank, values.size() - 1)];
}

// Frames of 0.02 s: exactly one fixed step per frame.
constexpr double kFrameSeconds = 0.02;

// Enough frames for a stable median without letting the large worlds run for minutes.
int framesFor(int count) {
    return std::clamp(2'000'000 / count, 200, 1000);
}

// Times `frames` frames of `world` after a warm-up that also runs every Start.
Samples timeFrames(platform::World& world, int frames) {
    for (int i = 0; i < 20; ++i) {
        world.frame(kFrameSeconds);
    }
    Samples samples;
    samples.micros.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        world.frame(kFrameSeconds);
        samples.micros.push_back(elapsedMicros(start));
    }
    return samples;
}

// Behaviours -------------------------------------------------------------------------------

class UpdateTicker : public platform::Behaviour {
  public:
    void Update() override { ++ticks; }
    long ticks = 0;
};

class FixedTicker : public platform::Behaviour {
  public:
    void FixedUpdate() override { ++ticks; }
    long ticks = 0;
};

// A part of the instanced template with the usual wake-up hooks.
class Part : public platform::Behaviour {
  public:
    void Awake() override { ++wakes; }
    void OnEnable() override { ++wakes; }
    void Start() override { ++wakes; }
    void Update() override { ++wakes; }
    long wakes = 0;
};

// Waits in a routine and on a repeating call for as long as the world lasts, as the people's
// and the vehicles' behaviours do.
class Waiter : public platform::Behaviour {
  public:
    void Start() override {
        StartCoroutine(waitForever());
        InvokeRepeating("Tick", 1000.0f, 1000.0f);
    }
    void Tick() { ++ticks; }
    const platform::OperationTable* operations() const override {
        static const platform::OperationTable table{{"Tick", &Waiter::Tick}};
        return &table;
    }
    long ticks = 0;

  private:
    platform::Routine waitForever() { co_await platform::WaitForSeconds(1.0e9); }
};

// Cases ------------------------------------------------------------------------------------

template <class T>
Samples behavioursEachFrame(int count) {
    platform::World world;
    for (int i = 0; i < count; ++i) {
        world.CreateGameObject("ticker").AddComponent<T>();
    }
    return timeFrames(world, framesFor(count));
}

// A car with two wheels: three objects, one behaviour each.
platform::Prefab threeObjectPrefab() {
    return platform::Prefab("Car", [](platform::World& world) -> platform::GameObject& {
        platform::GameObject& root = world.CreateGameObject("Car");
        root.AddComponent<Part>();
        for (const char* wheel : {"WheelLeft", "WheelRight"}) {
            world.CreateGameObject(wheel, &root.transform()).AddComponent<Part>();
        }
        return root;
    });
}

// Each repetition instances the prefab `count` times into a fresh world (Awake and OnEnable
// run inside Instantiate), then times the next frame, which runs every Start.
Samples instancePrefab(int count) {
    const platform::Prefab prefab = threeObjectPrefab();
    const int repetitions = count >= 5000 ? 9 : 21;
    Samples samples;
    samples.unit = "total";
    std::vector<double> firstFrames;
    for (int r = 0; r < repetitions; ++r) {
        platform::World world;
        const auto start = Clock::now();
        for (int i = 0; i < count; ++i) {
            world.Instantiate(prefab, platform::Vector3(static_cast<float>(i), 0.0f, 0.0f),
                              platform::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        }
        samples.micros.push_back(elapsedMicros(start));
        const auto frameStart = Clock::now();
        world.frame(kFrameSeconds);
        firstFrames.push_back(elapsedMicros(frameStart));
    }
    const double median = percentile(samples.micros, 0.5);
    samples.extras = {{"per_instance_us", median / count},
                      {"median_first_frame_us", percentile(firstFrames, 0.5)}};
    return samples;
}

// Each repetition fills a fresh world with `count` objects through `fill`, then times the
// world's destruction; `perKey` names the per-object figure.
template <class Fill>
Samples timeTeardown(int count, const char* perKey, Fill fill) {
    const int repetitions = count >= 10000 ? 5 : 15;
    Samples samples;
    samples.unit = "teardown";
    for (int r = 0; r < repetitions; ++r) {
        auto world = std::make_unique<platform::World>();
        fill(*world, count);
        const auto start = Clock::now();
        world.reset();
        samples.micros.push_back(elapsedMicros(start));
    }
    samples.extras = {{perKey, percentile(samples.micros, 0.5) / count}};
    return samples;
}

// Waiting behaviours, started by one frame: destruction releases each one, stops its routine
// and cancels its call.
Samples teardownWaiters(int count) {
    return timeTeardown(count, "per_behaviour_us", [](platform::World& world, int n) {
        for (int i = 0; i < n; ++i) {
            world.CreateGameObject("waiter").AddComponent<Waiter>();
        }
        world.frame(kFrameSeconds);
    });
}

// Objects of one tag: destruction takes each out of the tag's list.
Samples teardownTagged(int count) {
    return timeTeardown(count, "per_object_us", [](platform::World& world, int n) {
        for (int i = 0; i < n; ++i) {
            world.CreateGameObject("walker").setTag("Human");
        }
    });
}

std::vector<Case> cases() {
    std::vector<Case> all;
    for (int n : {200, 500, 1000, 10000}) {
        all.push_back({"update", n, behavioursEachFrame<UpdateTicker>});
    }
    for (int n : {200, 500, 1000, 10000}) {
        all.push_back({"fixed-update", n, behavioursEachFrame<FixedTicker>});
    }
    for (int n : {200, 1000, 5000}) {
        all.push_back({"instantiate-prefab3", n, instancePrefab});
    }
    for (int n : {1000, 5000, 20000}) {
        all.push_back({"teardown-waiters", n, teardownWaiters});
        all.push_back({"teardown-tagged", n, teardownTagged});
    }
    return all;
}

void print(const Case& c, const Samples& s) {
    std::printf("%s N=%d median_%s_us=%.2f p99_%s_us=%.2f samples=%zu", c.name.c_str(), c.count,
                s.unit.c_str(), percentile(s.micros, 0.5), s.unit.c_str(),
                percentile(s.micros, 0.99), s.micros.size());
    for (const auto& [key, value] : s.extras) {
        std::printf(" %s=%.3f", key.c_str(), value);
    }
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string filter = argc > 1 ? argv[1] : "";
    int ran = 0;
    for (const Case& c : cases()) {
        if ((c.name + "/" + std::to_string(c.count)).find(filter) == std::string::npos) {
            continue;
        }
        print(c, c.run(c.count));
        ++ran;
    }
    if (ran == 0) {
        std::fprintf(stderr, "no case matches \"%s\"\n", filter.c_str());
        return 1;
    }
    return 0;
}
