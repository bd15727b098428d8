#pragma once

#include "platform/math/Math.h"

namespace platform {
class Transform;
}

namespace game {

/// A car's ground outline in its own space (x across, z along), with room for a person
/// walking round it.
struct CarOutline {
    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
};

/// The outline of the car whose root is `car`: the union of the boxes on the root, widened by
/// `clearance` each way. Empty (all zero) when the root has no box.
CarOutline carOutline(const platform::Transform& car, float clearance);

/// Where someone on foot at `from` heads next on the way to `door`, all in the car's space:
/// straight for the door from the door's side of the car, otherwise round the nearer end of
/// the car, so the walk never runs into the body (the navigation mesh knows nothing of
/// vehicles). The corners lie `beyond` outside the outline, so each one reached leads on to
/// the next.
platform::Vector3 nextStepToDoor(const CarOutline& car, const platform::Vector3& from,
                                 const platform::Vector3& door, float beyond);

}  // namespace game
