/*
 * carPrefab() takes its build by value, so each car type counts its colours from `car.seed`
 * independently.
 */
#include "scenes/vehicles/VehicleCatalogue.h"

namespace scenes {

std::vector<platform::Prefab> trafficVehiclePrefabs(const CarBuild& car, const BikeBuild& bike) {
    std::vector<platform::Prefab> prefabs;
    for (const CarType type : kCarTypes) {
        prefabs.push_back(carPrefab(type, car));
    }
    prefabs.push_back(bikePrefab(bike));
    return prefabs;
}

}  // namespace scenes
