/*
 * Sets up and tears down the simulation state, decides which pairs of objects Bullet may test, and
 * provides small helpers for poses, damping, timing and destruction. The pair filter relies on the
 * ObjectInfo behind each object's user pointer and rejects objects without one.
 */
#include "platform/physics/detail/Impl.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Convert.h"

namespace platform::physics {

Impl::Impl(World& w) : world(w) {
    // All bits set: every layer collides with every other until a mask is changed.
    layerMasks.fill(0xFFFFFFFFu);
    dynamics.setGravity(toBt(gravity));
    // Static colliders are many and rarely move: their bounds are refreshed when they do.
    dynamics.setForceUpdateAllAabbs(false);
    dynamics.getPairCache()->setOverlapFilterCallback(&filter);
}

Impl::~Impl() {
    // Constraints go before the bodies they join, bodies and objects before the world.
    for (auto& joint : joints) {
        removeConstraint(*joint);
        // The component may outlive its record, so its pointer is cleared before the record is
        // freed.
        joint->joint->record_ = nullptr;
    }
    for (auto& body : bodies) {
        if (body->inWorld) {
            dynamics.removeRigidBody(body->body.get());
        }
        body->rigidbody->record_ = nullptr;
    }
    for (auto& collider : colliders) {
        if (collider->object) {
            dynamics.removeCollisionObject(collider->object.get());
        }
        collider->collider->record_ = nullptr;
    }
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
    const ObjectInfo* a = infoOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const ObjectInfo* b = infoOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b) {
        return false;
    }
    // Both sides must accept each other; one refusing mask is enough to reject the pair.
    if ((a->group & b->mask) == 0 || (b->group & a->mask) == 0) {
        return false;
    }
    if (a->body && a->body == b->body) {
        return false;  // a body's own triggers and parts never touch it
    }
    if (a->trigger || b->trigger) {
        return a->body != nullptr || b->body != nullptr;
    }
    return a->dynamic || b->dynamic;
}

double Impl::profileClock() const {
    // Callers subtract two readings, so without profiling they add 0.
    if (!profiling) {
        return 0.0;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Pose poseOf(const Transform& transform) {
    return Pose{transform.position(), transform.rotation()};
}

float dampingFor(float drag, float step) {
    if (!(drag > 0.0f) || !(step > 0.0f)) {
        return 0.0f;
    }
    // Bullet multiplies velocity by (1 - d)^step, so d solves (1 - d)^step = 1/(1 + drag·step).
    // With drag 1 and step 0.02, perStep is about 0.980, its 50th power about 0.372, and d about
    // 0.628.
    const float perStep = 1.0f / (1.0f + drag * step);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / step), 0.0f, 1.0f);
}

bool doomed(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->gameObject().isBeingDestroyed()) {
            return true;
        }
    }
    return false;
}

}  // namespace platform::physics
