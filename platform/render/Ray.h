#pragma once

#include "platform/math/Math.h"

namespace platform {

/// A half-line: an origin and a unit direction.
struct Ray {
    Vector3 origin{0.0f};                 ///< where the ray starts
    Vector3 direction{0.0f, 0.0f, 1.0f};  ///< unit direction

    /// The point `distance` along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
