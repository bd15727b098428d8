#pragma once

#include <array>

#include "platform/math/Math.h"
#include "platform/render/Bounds.h"

namespace platform {

/// The six planes of a view volume, taken from a view-projection matrix into OpenGL clip
/// space; used to skip objects a camera cannot see.
class Frustum {
  public:
    /// The volume that `viewProjection` maps into clip space.
    explicit Frustum(const Matrix4& viewProjection);
    /// Whether any part of `box` may lie inside (false only when it is wholly outside one
    /// plane).
    bool intersects(const Bounds& box) const;
    /// Whether a sphere may lie inside.
    bool intersects(const Vector3& center, float radius) const;

  private:
    std::array<Vector4, 6> planes_;  // (normal, offset), normal pointing inside
};

}  // namespace platform
