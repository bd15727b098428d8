#pragma once

#include <vector>

#include "platform/core/Prefab.h"
#include "scenes/vehicles/Bikes.h"
#include "scenes/vehicles/Cars.h"

namespace scenes {

/// Templates of every car type (in the order of `kCarTypes`) and then the motorbike, for the
/// traffic spawner. `car.finish` and `bike.finish` run on every copy (the place for the
/// game's vehicle component); each type's copies take its colours in turn.
std::vector<platform::Prefab> trafficVehiclePrefabs(const CarBuild& car = {},
                                                    const BikeBuild& bike = {});

}  // namespace scenes
