#pragma once

#include <memory>

#include "platform/core/Prefab.h"
#include "platform/math/Math.h"
#include "scenes/vehicles/Cars.h"
#include "scenes/vehicles/VehicleParts.h"

namespace scenes {

/// How a bike is built beyond its look.
struct BikeBuild {
    std::uint32_t seed = 0;   ///< picks the frame colour
    bool withDriver = true;   ///< seat a rider figure (traffic bikes)
    bool withTraffic = true;  ///< add the traffic component
    /// The blueprint to build from (`assets/vehicles.json`); the built-in one when null.
    std::shared_ptr<const VehicleTuning> tuning;
    /// Runs on the built bike before it wakes (the game's vehicle component and fittings).
    std::function<void(BikeParts&)> finish;
};

/// Builds a motorbike with its origin on the ground at `position`, facing `rotation`.
BikeParts buildBike(platform::World& world, const platform::Vector3& position,
                    const platform::Quaternion& rotation = platform::kIdentity,
                    const BikeBuild& build = {});
/// A template of the motorbike for spawners; `finish` runs on every copy.
platform::Prefab bikePrefab(BikeBuild build = {});

}  // namespace scenes
