/*
 * Stores a sphere's centre and radius, refuses bad radii, and describes the sphere as a
 * ColliderShape from which the physics build makes its own.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

SphereCollider::SphereCollider(float radius, const Vector3& center)
    : center_(center), radius_(radius >= 0.0f ? radius : 0.5f) {
    if (!(radius >= 0.0f)) {
        Log::Error("SphereCollider radius " + std::to_string(radius) +
                   " refused: it must be 0 or more");
    }
}

void SphereCollider::setCenter(const Vector3& center) {
    center_ = center;
    shapeChanged();
}

void SphereCollider::setRadius(float radius) {
    // A refused value leaves the old radius and skips shapeChanged.
    if (!(radius >= 0.0f) || !std::isfinite(radius)) {
        Log::Error("SphereCollider radius " + std::to_string(radius) + " on " +
                   gameObject().name() + " refused: it must be 0 or more");
        return;
    }
    radius_ = radius;
    shapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}

}  // namespace platform
