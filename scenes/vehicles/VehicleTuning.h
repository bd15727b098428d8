#pragma once

#include <array>
#include <filesystem>
#include <iterator>

#include "scenes/vehicles/BikeBlueprint.h"
#include "scenes/vehicles/CarBlueprints.h"
#include "scenes/vehicles/Cars.h"

namespace scenes {

/// Every vehicle the city builds, as the scene author tuned it (`assets/vehicles.json`,
/// documented in `assets/vehicles.md`): each car type's blueprint and the motorbike's.
struct VehicleTuning {
    std::array<CarBlueprint, std::size(kCarTypes)> cars;  ///< in the order of `kCarTypes`
    BikeBlueprint bike;

    /// The blueprint of `type` (a hatchback's, with a log line, for a type that does not exist).
    const CarBlueprint& car(CarType type) const;
};

/// The built-in blueprints, which a missing file or a bad value falls back to.
VehicleTuning builtInVehicleTuning();
/// Reads `file` over the built-in blueprints. Unknown keys, values of the wrong type or outside
/// their range and inconsistent groups are logged with the file, key and line, and keep the
/// built-in value; a missing or malformed file is logged and gives the built-in blueprints.
VehicleTuning loadVehicleTuning(const std::filesystem::path& file);

}  // namespace scenes
