#pragma once

#include "platform/core/Prefab.h"
#include "scenes/city/CityPlan.h"

namespace scenes {

/// The gameplay environment template: the city of `plan` with the game's components on its
/// parts (drowning water, garage shutters that roll up for vehicles, street props that
/// vehicles knock over) and its navigation mesh baked, or loaded from the cache, as soon
/// as it has been placed, so the people placed with it can walk at once.
platform::Prefab gameplayEnvironment(const CityPlan& plan);

}  // namespace scenes
