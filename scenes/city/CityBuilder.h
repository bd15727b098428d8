#pragma once

#include <functional>

#include "platform/core/Prefab.h"
#include "scenes/city/CityObjects.h"
#include "scenes/city/CityPlan.h"

namespace platform {
class World;
}

namespace scenes {

/// Creates the city of `plan` under one root object "City" at the origin: static geometry
/// (merged by the renderer), static colliders (buildings tagged "building"), water, shop,
/// health-bag and garage trigger volumes, street props, mission targets, spawn markers and
/// the navigation input (walkable boxes and blocking boxes as source tags on its
/// "Navigation" child, so the bake follows wherever the root is placed).
CityObjects buildCity(platform::World& world, const CityPlan& plan);

/// The prefab "City" that builds `plan`'s city (the gameplay environment template). When
/// given, `wire` is called with the new objects while the prefab is being built, before
/// anything wakes, so game components attached there wake with the city.
platform::Prefab cityPrefab(const CityPlan& plan, std::function<void(CityObjects&)> wire = {});

/// `assets/city.json` of the game's assets folder: `KESTREL_CITY_ASSETS` when set, else the
/// source tree's, else `assets` beside the working directory (the app's own rule).
std::filesystem::path cityConfigFile();

}  // namespace scenes
