/*
 * Tests world points against a circle whose centre follows the object's full transform.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace platform {

bool CircleCollider2D::OverlapPoint(const Vector2& point) const {
    const Transform& t = transform();
    const Vector3 centre = t.TransformPoint(Vector3(offset(), 0.0f));
    const Vector3 scale = t.lossyScale();
    // Radius 0.5 under scale (2, -3) reaches 1.5, so the comparison below is against 2.25.
    const float reach = std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    const Vector2 d = point - Vector2(centre);
    return glm::dot(d, d) <= reach * reach;
}

}  // namespace platform
