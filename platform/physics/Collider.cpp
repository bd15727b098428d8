/*
 * Links a collider to the physics world and works out its world-space box. OnEnable registers it;
 * while record_ is set, shape and trigger changes are passed to the owner, and disabling or
 * destroying the collider removes it. An unregistered collider skips these notices, so its setters
 * work at any time.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Impl.h"
#include "platform/physics/detail/Service.h"

namespace platform {

Collider::~Collider() {
    if (record_) {
        record_->owner->removeCollider(*this);
    }
}

void Collider::setIsTrigger(bool trigger) {
    if (trigger != isTrigger_) {
        isTrigger_ = trigger;
        shapeChanged();
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    // The search does not go on past a disabled body: if the one found is disabled, the result is
    // null.
    Rigidbody* body = GetComponentInParent<Rigidbody>();
    return body && body->enabled() ? body : nullptr;
}

BoundingBox Collider::bounds() const {
    const Transform& t = transform();
    const ColliderShape geometry = shape();
    if (geometry.kind == ColliderShape::Kind::Mesh) {
        BoundingBox box{t.position(), t.position()};
        if (geometry.vertices && !geometry.vertices->empty()) {
            // Starts from a real vertex so the object's position does not widen the box; an empty
            // mesh keeps the zero-size box there.
            box.min = box.max = t.TransformPoint(geometry.vertices->front());
            for (const Vector3& v : *geometry.vertices) {
                const Vector3 p = t.TransformPoint(v);
                box.min = glm::min(box.min, p);
                box.max = glm::max(box.max, p);
            }
        }
        return box;
    }
    Vector3 centre(0.0f);
    const physics::Primitive primitive = physics::scaledPrimitive(geometry, t.lossyScale(), centre);
    // Scale is already in centre, so only rotation and position remain to be applied.
    const Vector3 middle = t.position() + t.rotation() * centre;
    const Vector3 extents = physics::primitiveExtents(primitive, t.rotation());
    return BoundingBox{middle - extents, middle + extents};
}

void Collider::OnEnable() {
    if (PhysicsWorld* physics = physics::serviceFor(*this, "Collider")) {
        physics->impl().addCollider(*this);
    }
}

void Collider::OnDisable() {
    if (record_) {
        record_->owner->removeCollider(*this);
    }
}

void Collider::shapeChanged() {
    if (record_) {
        record_->owner->colliderChanged(*this);
    }
}

}  // namespace platform
