#pragma once

#include "platform/math/Math.h"

namespace platform {

/// An axis-aligned box given by its lowest and highest corners. A default box is empty
/// (min above max) until a point is added.
struct Bounds {
    Vector3 min{1e30f};   ///< lowest corner
    Vector3 max{-1e30f};  ///< highest corner

    /// Whether no point has been added.
    bool empty() const { return min.x > max.x; }
    /// Centre of the box.
    Vector3 center() const { return (min + max) * 0.5f; }
    /// Half the size along each axis.
    Vector3 extents() const { return (max - min) * 0.5f; }
    /// Grows the box to hold `p`.
    void Encapsulate(const Vector3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    /// Grows the box to hold `other`.
    void Encapsulate(const Bounds& other) {
        if (!other.empty()) {
            Encapsulate(other.min);
            Encapsulate(other.max);
        }
    }
    /// The axis-aligned box around this box carried through `m` (an affine transform).
    Bounds transformed(const Matrix4& m) const;
};

}  // namespace platform
