#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Prefab.h"
#include "platform/math/Math.h"
#include "scenes/vehicles/VehicleEffects.h"
#include "scenes/vehicles/VehicleParts.h"

namespace platform {
class World;
}

namespace scenes {

struct VehicleTuning;

/// The car types of the city, each with its own silhouette, colours and driving.
enum class CarType {
    Hatchback,  ///< small, light and lively
    Saloon,     ///< long and low, comfortable at speed
    Van,        ///< tall and heavy, slow to turn
    Taxi,       ///< a yellow saloon with a roof sign
    Sports,     ///< wide, low and fast
};

/// Every car type, in order.
inline constexpr CarType kCarTypes[] = {CarType::Hatchback, CarType::Saloon, CarType::Van,
                                        CarType::Taxi, CarType::Sports};

/// The type's name ("Hatchback", ...), also the name of its root object and template.
const char* carTypeName(CarType type);

/// How a car is built beyond its type.
struct CarBuild {
    std::uint32_t seed = 0;   ///< picks the body colour among the type's colours
    bool withDriver = true;   ///< seat a driver figure (traffic cars)
    bool withTraffic = true;  ///< add the traffic component (every car the game places)
    /// The blueprints to build from (`assets/vehicles.json`); the built-in ones when null.
    std::shared_ptr<const VehicleTuning> tuning;
    /// Runs on the built car before it wakes: the place for the game's vehicle component and
    /// the vehicle fittings, which need the parts above.
    std::function<void(CarParts&)> finish;
};

/// Builds a car of `type` with its origin on the ground at `position`, facing `rotation`.
CarParts buildCar(platform::World& world, CarType type, const platform::Vector3& position,
                  const platform::Quaternion& rotation = platform::kIdentity,
                  const CarBuild& build = {});
/// Builds the story car: a saloon in its own colours tagged "P_Vehicle", with no driver, the
/// passenger-side "passengerSitPoint" trigger and the weapon boxes in the boot.
CarParts buildStoryCar(platform::World& world, const platform::Vector3& position,
                       const platform::Quaternion& rotation = platform::kIdentity,
                       const CarBuild& build = {});
/// A template of `type` for spawners; each copy takes the next colour. `finish` runs on
/// every copy.
platform::Prefab carPrefab(CarType type, CarBuild build = {});

}  // namespace scenes
