/*
 * Draws a random point in a sphere and snaps it to the navigation mesh.
 */
#include "game/npc/NavmeshSampling.h"

#include "platform/core/World.h"
#include "platform/nav/NavMeshService.h"

namespace game {

platform::Vector3 randomNavmeshLocation(platform::World& world, const platform::Vector3& around,
                                        float radius, platform::Vector3* randomPoint) {
    // Drawn and reported before navigation is looked up, so `randomPoint` is filled even when the
    // result falls back to the origin.
    const platform::Vector3 point = world.random().insideUnitSphere() * radius + around;
    if (randomPoint) {
        *randomPoint = point;
    }
    const auto* nav = world.services().find<platform::NavMeshService>();
    if (!nav) {
        return platform::Vector3(0.0f);
    }
    const auto hit = nav->SamplePosition(point, radius, 1);
    return hit ? hit->position : platform::Vector3(0.0f);
}

}  // namespace game
