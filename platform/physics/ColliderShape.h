#pragma once

#include <vector>

#include "platform/math/Math.h"

namespace platform {

/// The geometry of a collider in its object's own space, before the object's scale applies.
/// Each collider type fills the fields of its kind.
struct ColliderShape {
    /// The kinds of collider geometry.
    enum class Kind { Box, Sphere, Capsule, Mesh };

    Kind kind = Kind::Box;                           ///< which fields below are meaningful
    Vector3 center{0.0f};                            ///< centre (box, sphere, capsule)
    Vector3 size{1.0f};                              ///< full size (box)
    float radius = 0.5f;                             ///< radius (sphere, capsule)
    float height = 2.0f;                             ///< end-to-end length (capsule)
    int direction = 1;                               ///< capsule axis: 0 x, 1 y, 2 z
    const std::vector<Vector3>* vertices = nullptr;  ///< triangle corners (mesh)
    const std::vector<int>* indices = nullptr;       ///< three indices per triangle (mesh)
};

}  // namespace platform
