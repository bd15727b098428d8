#pragma once

#include "platform/math/Math.h"

namespace platform {

/// An axis-aligned box in world space, given by its lowest and highest corners.
struct BoundingBox {
    Vector3 min{0.0f};  ///< lowest corner
    Vector3 max{0.0f};  ///< highest corner

    /// Centre of the box.
    Vector3 center() const { return (min + max) * 0.5f; }
    /// Full size along each axis.
    Vector3 size() const { return max - min; }
    /// Half the size along each axis.
    Vector3 extents() const { return (max - min) * 0.5f; }
    /// Whether `p` lies inside or on the box.
    bool Contains(const Vector3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y &&
               p.z <= max.z;
    }
};

}  // namespace platform
