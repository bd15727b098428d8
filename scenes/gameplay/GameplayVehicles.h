#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Prefab.h"
#include "scenes/city/CityPlan.h"
#include "scenes/vehicles/Cars.h"

namespace platform {
class GameObject;
class Transform;
class World;
}  // namespace platform

namespace scenes {

/// How the gameplay scene builds a car: with the game's vehicle component (its traffic
/// component, wired to the damage looks) and the fittings that let the player take it.
CarBuild trafficCar();

/// The traffic's vehicle templates: every car type and the motorbike, each with a driver and
/// the game's vehicle component wired to its damage looks.
std::vector<platform::Prefab> trafficVehiclePrefabs();

/// Parks an empty car of a varied type in every car-park bay of `plan`, under `parent`.
void parkCars(const CityPlan& plan, platform::Transform& parent);

}  // namespace scenes
