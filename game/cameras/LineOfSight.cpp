/*
 * Measures how far a camera can stand from what it looks at. `PlayerCamera` first uses
 * `enclosedDistance` to start its sight line outside a surrounding body, then `freeDistance` to
 * limit the way back, and last `clearPoint` to correct the smoothed position. Without a physics
 * service each answers as if space were open.
 */
#include "game/cameras/LineOfSight.h"

#include <algorithm>
#include <vector>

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
    if (const auto hit = physics->Raycast(origin, direction, maxDistance, mask)) {
        return hit->distance;
    }
    return maxDistance;
}

float enclosedDistance(platform::World& world, const platform::Vector3& origin,
                       const platform::Vector3& direction, int mask) {
    platform::PhysicsWorld* physics = world.services().find<platform::PhysicsWorld>();
    // A near-zero direction cannot be normalised, so it counts as not enclosed.
    if (!physics || glm::length(direction) < 1e-6f) {
        return 0.0f;
    }
    // Far enough to start outside any vehicle; the exit is found by casting back from there.
    constexpr float kReach = 30.0f;
    constexpr float kProbe = 0.01f;
    constexpr int kMaxBodies = 4;
    const platform::Vector3 along = glm::normalize(direction);
    float out = 0.0f;
    // An exit may lie inside a second body (two boxes of one car); a few rounds cover that.
    for (int round = 0; round < kMaxBodies; ++round) {
        const platform::Vector3 from = origin + along * out;
        const std::vector<platform::Collider*> holding =
            physics->OverlapSphere(from, kProbe, mask, platform::QueryTriggerInteraction::Ignore);
        if (holding.empty()) {
            break;
        }
        float exit = 0.0f;
        // Casting back from outside meets the far wall that a ray from inside ignores. With that
        // wall 2 m ahead, the hit comes at 28 m and the exit is 30 - 28 = 2 m. Bodies not holding
        // the point are skipped, and the furthest exit wins.
        for (const platform::RaycastHit& hit :
             physics->RaycastAll(from + along * kReach, -along, kReach, mask,
                                 platform::QueryTriggerInteraction::Ignore)) {
            if (std::find(holding.begin(), holding.end(), hit.collider) != holding.end()) {
                exit = std::max(exit, kReach - hit.distance);
            }
        }
        // No wall found within reach: keep the distance gained so far.
        if (exit <= 0.0f) {
            break;
        }
        // The extra centimetre carries the next probe beyond the wall just left.
        out += exit + kProbe;
    }
    return out;
}

platform::Vector3 clearPoint(platform::World& world, const platform::Vector3& origin,
                             const platform::Vector3& point, int mask, float clearance) {
    platform::PhysicsWorld* physics = world.services().find<platform::PhysicsWorld>();
    const platform::Vector3 offset = point - origin;
    const float length = glm::length(offset);
    if (!physics || length < 1e-4f) {
        return point;
    }
    const platform::Vector3 along = offset / length;
    if (const auto hit = physics->Raycast(origin, along, length, mask,
                                          platform::QueryTriggerInteraction::Ignore)) {
        // A hit at 2 m with 0.15 m clearance gives 1.85 m; a hit nearer than the clearance gives
        // `origin`, not a point behind it.
        return origin + along * std::max(hit->distance - clearance, 0.0f);
    }
    return point;
}

}  // namespace game
