/*
 * Casts one ray and turns the result into a camera distance, while the caller's own flag keeps the
 * missing-physics warning from repeating every frame.
 */
#include "game/cameras/LineOfSight.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {

float freeDistance(platform::World& world, const platform::Vector3& origin,
                   const platform::Vector3& direction, float maxDistance, int mask, bool& warned) {
    platform::PhysicsWorld* physics = world.services().find<platform::PhysicsWorld>();
    if (!physics) {
        if (!warned) {
            platform::Log::Warning("Camera: no physics service, so scenery never blocks the view");
            warned = true;
        }
        return maxDistance;
    }
    // The ray ends at maxDistance, so a hit can only shorten the result.
    if (const auto hit = physics->Raycast(origin, direction, maxDistance, mask)) {
        return hit->distance;
    }
    return maxDistance;
}

}  // namespace game
