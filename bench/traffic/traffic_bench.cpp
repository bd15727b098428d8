// A minute of street traffic on a grid city: 1 km² of roads 100 m apart (path nodes every
// 25 m, junctions where roads meet, a crossing mid-block), a static building on every block,
// a player moving round the city at 12 m/s so vehicles and pedestrians keep being spawned
// ahead and removed behind, up to 20 vehicles and 30 pedestrians. Frames of 1/60 s; every
// frame's whole cost (spawner, driving, obstacle casts, physics step) is one sample.
// Target: median frame ≤ 2 ms, worst frame ≤ 12 ms.
//
// Usage: bench_traffic [seconds]  (default 60)
//
// Prints: traffic seconds=S frames=N median_frame_us=... p99_frame_us=... worst_frame_us=...
//         vehicles_now=... humans_now=... vehicles_spawned=... vehicles_removed=...
//         humans_spawned=... humans_removed=... braking_now=... mean_speed_mps=...
//         log_lines=...
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "game/state/AIContoller.h"
#include "game/state/StatusInGame.h"
#include "game/vehicles/AIVehicle.h"
#include "game/vehicles/TrafficRegistryBridge.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/traffic/TrafficSetup.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::Vector3;

constexpr int kRoads = 10;          // roads each way
constexpr float kRoadGap = 100.0f;  // between two parallel roads
constexpr float kNodeGap = 25.0f;   // between two nodes along a road
constexpr int kSteps = static_cast<int>((kRoads - 1) * kRoadGap / kNodeGap);  // per road
constexpr int kPerBlock = static_cast<int>(kRoadGap / kNodeGap);

// A node stands at grid point (i, j) when it lies on a road either way.
scenes::RoadNetwork gridNetwork() {
    scenes::RoadNetwork network;
    std::map<std::pair<int, int>, int> index;
    for (int i = 0; i <= kSteps; ++i) {
        for (int j = 0; j <= kSteps; ++j) {
            const bool alongX = j % kPerBlock == 0;
            const bool alongZ = i % kPerBlock == 0;
            if (!alongX && !alongZ) {
                continue;
            }
            scenes::RoadNode node;
            node.position = Vector3(i * kNodeGap, 0.0f, j * kNodeGap);
            node.junction = alongX && alongZ;
            node.crossing = !node.junction && (i % kPerBlock == 2 || j % kPerBlock == 2);
            index[{i, j}] = static_cast<int>(network.nodes.size());
            network.nodes.push_back(node);
        }
    }
    for (const auto& [at, a] : index) {
        for (const auto& step : {std::pair{1, 0}, std::pair{0, 1}}) {
            const auto other = index.find({at.first + step.first, at.second + step.second});
            if (other != index.end()) {
                network.nodes[static_cast<std::size_t>(a)].next.push_back(other->second);
                network.nodes[static_cast<std::size_t>(other->second)].previous.push_back(a);
            }
        }
    }
    return network;
}

// Points on both pavements of every road, every 10 m.
std::vector<Vector3> pavementPoints() {
    std::vector<Vector3> points;
    const float extent = (kRoads - 1) * kRoadGap;
    for (int r = 0; r < kRoads; ++r) {
        const float road = r * kRoadGap;
        for (float s = 0.0f; s <= extent; s += 10.0f) {
            for (const float side : {-9.0f, 9.0f}) {
                points.emplace_back(road + side, 0.15f, s);
                points.emplace_back(s, 0.15f, road + side);
            }
        }
    }
    return points;
}

void buildCity(platform::World& world) {
    const float extent = (kRoads - 1) * kRoadGap;
    platform::GameObject& ground = world.CreateGameObject("ground");
    ground.transform().setPosition(Vector3(extent / 2, -0.5f, extent / 2));
    ground.AddComponent<platform::BoxCollider>(Vector3(extent + 200, 1, extent + 200));
    for (int i = 0; i + 1 < kRoads; ++i) {
        for (int j = 0; j + 1 < kRoads; ++j) {
            platform::GameObject& block = world.CreateGameObject("block");
            block.setTag("building");
            block.transform().setPosition(
                Vector3((i + 0.5f) * kRoadGap, 10.0f, (j + 0.5f) * kRoadGap));
            block.AddComponent<platform::BoxCollider>(
                Vector3(kRoadGap - 23.0f, 20, kRoadGap - 23.0f));
        }
    }
}

platform::Prefab carPrefab() {
    return platform::Prefab("Car", [](platform::World& w) -> platform::GameObject& {
        platform::GameObject& car = w.CreateGameObject("car");
        car.setTag("Vehicle");
        car.AddComponent<platform::BoxCollider>(Vector3(2, 1.5f, 4.4f), Vector3(0, 0.75f, 0));
        car.AddComponent<platform::Rigidbody>().setMass(1200.0f);
        car.AddComponent<game::StatusInGame>().hp = 1000.0f;
        car.AddComponent<game::AIVehicle>();
        return car;
    });
}

platform::Prefab walkerPrefab() {
    return platform::Prefab("Walker", [](platform::World& w) -> platform::GameObject& {
        platform::GameObject& human = w.CreateGameObject("walker");
        human.AddComponent<platform::CapsuleCollider>(0.3f, 1.8f, Vector3(0, 0.9f, 0));
        human.AddComponent<platform::Rigidbody>().setIsKinematic(true);
        human.AddComponent<game::StatusInGame>();
        return human;
    });
}

// Where the player is after `t` seconds round the loop (100, 100)–(800, 800) at 12 m/s.
Vector3 playerAt(double t) {
    const float lo = kRoadGap, hi = (kRoads - 2) * kRoadGap, side = hi - lo;
    float s = std::fmod(static_cast<float>(t) * 12.0f, 4.0f * side);
    if (s < side) {
        return {lo + s, 0, lo};
    }
    s -= side;
    if (s < side) {
        return {hi, 0, lo + s};
    }
    s -= side;
    if (s < side) {
        return {hi - s, 0, hi};
    }
    return {lo, 0, hi - (s - side)};
}

// The game's registry, counting every spawn and removal on the way through.
class CountingRegistry final : public platform::TrafficRegistry {
  public:
    std::optional<platform::TrafficCounts> counts() const override { return inner.counts(); }
    void changeVehicles(int delta) override {
        (delta > 0 ? vehiclesIn : vehiclesOut) += std::abs(delta);
        inner.changeVehicles(delta);
    }
    void changeHumans(int delta) override {
        (delta > 0 ? humansIn : humansOut) += std::abs(delta);
        inner.changeHumans(delta);
    }
    platform::Transform* player() const override { return inner.player(); }
    bool humanCountsAsLive(const platform::GameObject& human) const override {
        return inner.humanCountsAsLive(human);
    }

    game::TrafficRegistryBridge inner;
    int vehiclesIn = 0, vehiclesOut = 0, humansIn = 0, humansOut = 0;
};

double percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(rank, values.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    platform::World world;
    platform::PhysicsWorld::install(world);
    buildCity(world);
    auto& manager = world.CreateGameObject("AIControl").AddComponent<game::AIContoller>();
    platform::GameObject& player = world.CreateGameObject("player");
    manager.player = &player.transform();
    manager.maxVehicles = 20;
    manager.maxHumans = 30;

    scenes::TrafficSetup setup;
    setup.vehicles = {carPrefab()};
    setup.pedestrians = {walkerPrefab()};
    setup.pavementPoints = pavementPoints();
    auto registry = std::make_shared<CountingRegistry>();
    setup.registry = registry;
    scenes::installTraffic(world, gridNetwork(), setup);

    constexpr double kDt = 1.0 / 60.0;
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const int frames = 60 * seconds;
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(frames));
    for (int frame = 0; frame < frames; ++frame) {
        player.transform().setPosition(playerAt(frame * kDt));
        const auto start = Clock::now();
        world.frame(kDt);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    // How the traffic flows at the end: a jam shows as many braking vehicles and a low mean.
    int braking = 0;
    float speedSum = 0.0f;
    const std::vector<game::AIVehicle*> cars = world.FindObjectsOfType<game::AIVehicle>();
    for (const game::AIVehicle* car : cars) {
        braking += car->trafficState == platform::TrafficVehicle::kBrake ? 1 : 0;
        speedSum += car->currentSpeed();
    }
    std::printf(
        "traffic seconds=%d frames=%d median_frame_us=%.1f p99_frame_us=%.1f worst_frame_us=%.1f "
        "vehicles_now=%d humans_now=%d vehicles_spawned=%d vehicles_removed=%d "
        "humans_spawned=%d humans_removed=%d braking_now=%d mean_speed_mps=%.1f "
        "log_lines=%zu\n",
        seconds, frames, percentile(micros, 0.5), percentile(micros, 0.99),
        *std::max_element(micros.begin(), micros.end()), manager.currentVehicles,
        manager.currentHumans, registry->vehiclesIn, registry->vehiclesOut, registry->humansIn,
        registry->humansOut, braking,
        cars.empty() ? 0.0f : speedSum / static_cast<float>(cars.size()), platform::Log::count());
    return 0;
}
