#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Prefab.h"
#include "scenes/city/CityPlan.h"
#include "scenes/traffic/TrafficTuning.h"
#include "scenes/vehicles/Cars.h"
#include "scenes/vehicles/VehicleTuning.h"

namespace platform {
class GameObject;
class Transform;
class World;
}  // namespace platform

namespace scenes {

/// The author's tuning of the scene's vehicles and traffic.
struct GameplayVehicleData {
    std::shared_ptr<const VehicleTuning> vehicles;  ///< blueprints; the built-in ones when null
    TrafficTuning traffic;                          ///< driving, spacing and spawning
};

/// Reads `vehicles.json` and `traffic.json` from the world's asset folder.
GameplayVehicleData gameplayVehicleData(platform::World& world);

/// How the gameplay scene builds a car: from the data's blueprints, with the game's vehicle
/// component (its traffic component, wired to the damage looks and driving as the data says)
/// and the fittings that let the player take it.
CarBuild trafficCar(const GameplayVehicleData& data = {});

/// The traffic's vehicle templates: every car type and the motorbike, each with a driver and
/// the game's vehicle component wired to its damage looks.
std::vector<platform::Prefab> trafficVehiclePrefabs(const GameplayVehicleData& data = {});

/// Parks an empty car of a varied type in every car-park bay of `plan`, under `parent`.
void parkCars(const CityPlan& plan, platform::Transform& parent,
              const GameplayVehicleData& data = {});

}  // namespace scenes
