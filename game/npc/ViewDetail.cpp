/*
 * Hands the platform's interval calculation the world's own rates, or one shared set of defaults
 * when the world has none.
 */
#include "game/npc/ViewDetail.h"

#include "platform/core/World.h"

namespace game {

int viewDetailInterval(platform::World& world, const platform::Vector3& position) {
    static const platform::ViewDetailRates kDefaults;
    const auto* given = world.services().find<ViewDetailRates>();
    return platform::viewDetailInterval(world, position, given ? given->rates : kDefaults);
}

}  // namespace game
