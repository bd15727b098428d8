/*
 * Picks a target by scanning the world's tagged objects afresh on each call; the finder keeps no
 * state besides its world pointer.
 */
#include "platform/kits/weapons/TargetFinder.h"

#include "platform/core/World.h"

namespace platform {

TargetFinder& TargetFinder::install(World& world) {
    if (TargetFinder* existing = world.services().find<TargetFinder>()) {
        return *existing;
    }
    return world.services().emplace<TargetFinder>(world);
}

GameObject* TargetFinder::FindTarget(const Vector3& origin, const Vector3& forward,
                                     std::span<const std::string> tags, float maxDistance,
                                     float maxAngle) const {
    GameObject* best = nullptr;
    // Starting at maxDistance lets one comparison enforce both range and nearness. Equal distances
    // let the later candidate win.
    float bestDistance = maxDistance;
    for (const std::string& tag : tags) {
        for (GameObject* candidate : world_->FindGameObjectsWithTag(tag)) {
            const Vector3 toTarget = candidate->transform().position() - origin;
            const float distance = glm::length(toTarget);
            // maxAngle is measured from the axis, so 20 means a cone 40 degrees wide. A candidate
            // exactly at origin has angle 0 and passes.
            if (distance > bestDistance || Angle(forward, toTarget) > maxAngle) {
                continue;
            }
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace platform
