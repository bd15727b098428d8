/*
 * Loads the front end's settings and the city plan from the world's asset folder, or from the city
 * configuration's own place when the world has no AssetFolder service; each call loads again, as
 * no result is kept here.
 */
#include "scenes/frontend/FrontEndAssets.h"

#include "platform/core/AssetFolder.h"
#include "platform/core/World.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/city/CityConfig.h"

namespace scenes {

FrontEndConfig frontEndConfig(platform::World& world) {
    const auto* assets = world.services().find<platform::AssetFolder>();
    const std::filesystem::path file =
        assets ? assets->file("frontend.json") : cityConfigFile().parent_path() / "frontend.json";
    return loadFrontEndConfig(file);
}

CityPlan frontEndCityPlan(platform::World& world) {
    const auto* assets = world.services().find<platform::AssetFolder>();
    return planCity(loadCityConfig(assets ? assets->file("city.json") : cityConfigFile()));
}

}  // namespace scenes
