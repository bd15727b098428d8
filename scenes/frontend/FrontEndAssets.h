#pragma once

#include "scenes/city/CityPlan.h"
#include "scenes/frontend/FrontEndConfig.h"

namespace platform {
class World;
}

namespace scenes {

/// The front end's author values from the world's asset folder (the built-in ones without).
FrontEndConfig frontEndConfig(platform::World& world);
/// The city of the world's asset folder, planned as the gameplay scene plans it.
CityPlan frontEndCityPlan(platform::World& world);

}  // namespace scenes
