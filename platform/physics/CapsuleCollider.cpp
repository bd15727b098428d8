/*
 * Holds the measurements of a capsule, refusing unusable lengths, and copies them into a
 * ColliderShape on request; accepted changes go through shapeChanged() to the physics world.
 */
#include "platform/physics/CapsuleCollider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// Zero passes. NaN fails the comparison and infinity fails isfinite, so neither reaches a stored
// length.
bool validLength(const char* what, float value) {
    if (value >= 0.0f && std::isfinite(value)) {
        return true;
    }
    Log::Error(std::string("CapsuleCollider ") + what + " " + std::to_string(value) +
               " refused: it must be 0 or more");
    return false;
}

}  // namespace

CapsuleCollider::CapsuleCollider(float radius, float height, const Vector3& center,
                                 Direction direction)
    : center_(center), direction_(direction) {
    // A refused length leaves the member's default in place: 0.5 for the radius, 2 for the height.
    if (validLength("radius", radius)) {
        radius_ = radius;
    }
    if (validLength("height", height)) {
        height_ = height;
    }
}

void CapsuleCollider::setCenter(const Vector3& center) {
    center_ = center;
    shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
    if (validLength("radius", radius)) {
        radius_ = radius;
        shapeChanged();
    }
}

void CapsuleCollider::setHeight(float height) {
    if (validLength("height", height)) {
        height_ = height;
        shapeChanged();
    }
}

void CapsuleCollider::setDirection(Direction direction) {
    direction_ = direction;
    shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    // The enum values 0, 1 and 2 match the axis numbering of ColliderShape::direction.
    s.direction = static_cast<int>(direction_);
    return s;
}

}  // namespace platform
