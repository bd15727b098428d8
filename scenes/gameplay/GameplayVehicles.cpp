/*
 * Turns the author's vehicle and traffic tuning into recipes for cars and bikes. The recipe from
 * trafficCar ends by putting the game's vehicle component on the finished root, and both the car
 * prefabs and the parked cars start from it; the bike recipe follows the same pattern. Recipes
 * share the blueprints through one pointer but carry their own copy of the traffic tuning, so they
 * do not depend on the GameplayVehicleData they were made from staying alive.
 */
#include "scenes/gameplay/GameplayVehicles.h"

#include <cstdint>
#include <filesystem>
#include <iterator>

#include "game/vehicles/AIVehicle.h"
#include "platform/core/AssetFolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/gameplay/GameplayDriving.h"
#include "scenes/vehicles/Bikes.h"
#include "scenes/vehicles/Cars.h"

namespace scenes {
namespace {

// Needs a build whose damage parts already exist, since it points the new component at them; that
// is why it is called from the finish steps and not before building.
game::AIVehicle& addGameVehicle(platform::GameObject& root, const DamageParts& damage,
                                const TrafficTuning& traffic) {
    auto& vehicle = root.AddComponent<game::AIVehicle>();
    applyTrafficDriving(traffic, vehicle);
    vehicle.explosion = damage.explosion;
    vehicle.explosionCarObj = damage.wreck;
    vehicle.carBody = damage.carBody;
    vehicle.fire = damage.fire;
    vehicle.Smoke = damage.smoke;
    return vehicle;
}

}  // namespace

GameplayVehicleData gameplayVehicleData(platform::World& world) {
    const auto* assets = world.services().find<platform::AssetFolder>();
    // Without an asset folder service, the files are looked for beside the city's configuration
    // file.
    const auto file = [assets](const char* name) {
        return assets ? assets->file(name) : cityConfigFile().parent_path() / name;
    };
    GameplayVehicleData data;
    data.vehicles = std::make_shared<const VehicleTuning>(loadVehicleTuning(file("vehicles.json")));
    data.traffic = loadTrafficTuning(file("traffic.json"));
    return data;
}

CarBuild trafficCar(const GameplayVehicleData& data) {
    CarBuild build;
    build.withTraffic = false;  // the game's own component is the traffic component
    build.tuning = data.vehicles;
    // The finish step runs later, while a car is being built, so it captures the traffic tuning by
    // value.
    build.finish = [traffic = data.traffic](CarParts& parts) {
        addGameVehicle(*parts.root, parts.damage, traffic);
        fitCar(parts);
    };
    return build;
}

std::vector<platform::Prefab> trafficVehiclePrefabs(const GameplayVehicleData& data) {
    std::vector<platform::Prefab> prefabs;
    for (const CarType type : kCarTypes) {
        prefabs.push_back(carPrefab(type, trafficCar(data)));
    }
    BikeBuild bike;
    bike.withTraffic = false;
    bike.tuning = data.vehicles;
    bike.finish = [traffic = data.traffic](BikeParts& parts) {
        addGameVehicle(*parts.root, parts.damage, traffic).isBike = true;
        fitBike(parts);
    };
    prefabs.push_back(bikePrefab(bike));
    return prefabs;
}

void parkCars(const CityPlan& plan, platform::Transform& parent, const GameplayVehicleData& data) {
    platform::World& world = parent.gameObject().world();
    std::uint32_t seed = plan.config.seed;
    for (const SpawnPoint& bay : plan.spawns.parking) {
        // The seed follows from the plan's seed and the bay's place in the list, so the same plan
        // parks the same types: from a plan seed of 10 the first bay gets 11 and the second 12.
        // With four car types, those would pick indexes 3 and 0.
        ++seed;
        CarBuild build = trafficCar(data);
        build.seed = seed;
        build.withDriver = false;
        const CarType type = kCarTypes[seed % std::size(kCarTypes)];
        CarParts car =
            buildCar(world, type, bay.position, platform::Euler(0.0f, bay.yaw, 0.0f), build);
        car.root->transform().SetParent(&parent, true);
        car.traffic->vehicleStatus = game::VehicleStatus::EmptyOff;
        // A parked car stands still on its wheels without simulating them; the driving
        // controller hands it to physics when someone drives off in it.
        car.body->setIsKinematic(true);
    }
}

}  // namespace scenes
