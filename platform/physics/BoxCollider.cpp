/*
 * Keeps a box's centre and full size, storing sizes as magnitudes, hands both out unscaled through
 * shape(), and reports each setter call through shapeChanged() so registered physics can follow.
 */
#include "platform/physics/BoxCollider.h"

namespace platform {

BoxCollider::BoxCollider(const Vector3& size, const Vector3& center)
    : center_(center), size_(glm::abs(size)) {}

void BoxCollider::setCenter(const Vector3& center) {
    center_ = center;
    shapeChanged();
}

void BoxCollider::setSize(const Vector3& size) {
    size_ = glm::abs(size);
    shapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

}  // namespace platform
