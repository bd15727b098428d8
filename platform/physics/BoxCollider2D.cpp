#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace platform {

bool BoxCollider2D::OverlapPoint(const Vector2& point) const {
    // Into the object's own space at its depth: rotation and scale come undone together.
    const Transform& t = transform();
    const Vector3 local = t.InverseTransformPoint(Vector3(point, t.position().z));
    const Vector2 half = glm::abs(size_) * 0.5f;
    return std::fabs(local.x - offset().x) <= half.x && std::fabs(local.y - offset().y) <= half.y;
}

}  // namespace platform
