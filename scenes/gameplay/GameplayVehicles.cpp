#include "scenes/gameplay/GameplayVehicles.h"

#include <cstdint>
#include <iterator>

#include "game/vehicles/AIVehicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "scenes/gameplay/GameplayDriving.h"
#include "scenes/vehicles/Bikes.h"
#include "scenes/vehicles/Cars.h"

namespace scenes {
namespace {

game::AIVehicle& addGameVehicle(platform::GameObject& root, const DamageParts& damage) {
    auto& vehicle = root.AddComponent<game::AIVehicle>();
    vehicle.explosion = damage.explosion;
    vehicle.explosionCarObj = damage.wreck;
    vehicle.carBody = damage.carBody;
    vehicle.fire = damage.fire;
    vehicle.Smoke = damage.smoke;
    return vehicle;
}

}  // namespace

CarBuild trafficCar() {
    CarBuild build;
    build.withTraffic = false;  // the game's own component is the traffic component
    build.finish = [](CarParts& parts) {
        addGameVehicle(*parts.root, parts.damage);
        fitCar(parts);
    };
    return build;
}

std::vector<platform::Prefab> trafficVehiclePrefabs() {
    std::vector<platform::Prefab> prefabs;
    for (const CarType type : kCarTypes) {
        prefabs.push_back(carPrefab(type, trafficCar()));
    }
    BikeBuild bike;
    bike.withTraffic = false;
    bike.finish = [](BikeParts& parts) {
        addGameVehicle(*parts.root, parts.damage).isBike = true;
        fitBike(parts);
    };
    prefabs.push_back(bikePrefab(bike));
    return prefabs;
}

void parkCars(const CityPlan& plan, platform::Transform& parent) {
    platform::World& world = parent.gameObject().world();
    std::uint32_t seed = plan.config.seed;
    for (const SpawnPoint& bay : plan.spawns.parking) {
        ++seed;
        CarBuild build = trafficCar();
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
