/*
 * Stores the settings of a ball-and-socket joint and keeps the physics world informed of them.
 * OnEnable registers the joint with the physics service, if one is found, and record_ then leads
 * back to the owner for updates and removal. Setters end in changed(), which does nothing while
 * the joint is unregistered, so settings may be made before or after enabling.
 */
#include "platform/physics/CharacterJoint.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Impl.h"
#include "platform/physics/detail/Service.h"

namespace platform {
namespace {

bool finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

CharacterJoint::~CharacterJoint() {
    if (record_) {
        record_->owner->removeJoint(*this);
    }
}

void CharacterJoint::changed() {
    if (record_) {
        record_->owner->jointChanged(*this);
    }
}

void CharacterJoint::setConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    // Remembers that a body was given, because a connectedBody_ that later reads null would
    // otherwise look like a joint to the world.
    hasConnectedBody_ = body != nullptr;
    changed();
}

void CharacterJoint::setAnchor(const Vector3& anchor) {
    if (!finite(anchor)) {
        Log::Error("CharacterJoint anchor on " + gameObject().name() + " refused: not finite");
        return;
    }
    anchor_ = anchor;
    changed();
}

void CharacterJoint::setAxis(const Vector3& axis) {
    // The finite check is needed besides the length: NaN compares false with 1e-6 and would pass
    // as a direction.
    if (!finite(axis) || glm::length(axis) < 1e-6f) {
        Log::Error("CharacterJoint axis on " + gameObject().name() + " refused: not a direction");
        return;
    }
    axis_ = axis;
    changed();
}

void CharacterJoint::setSwingAxis(const Vector3& axis) {
    if (!finite(axis) || glm::length(axis) < 1e-6f) {
        Log::Error("CharacterJoint swing axis on " + gameObject().name() +
                   " refused: not a direction");
        return;
    }
    swingAxis_ = axis;
    changed();
}

void CharacterJoint::setLimits(float swing1, float swing2, float twist) {
    if (!std::isfinite(swing1) || !std::isfinite(swing2) || !std::isfinite(twist)) {
        Log::Error("CharacterJoint limits on " + gameObject().name() + " refused: not finite");
        return;
    }
    // For example, setLimits(200, -10, 30) stores 180, 0 and 30.
    swing1Limit_ = std::clamp(swing1, 0.0f, 180.0f);
    swing2Limit_ = std::clamp(swing2, 0.0f, 180.0f);
    twistLimit_ = std::clamp(twist, 0.0f, 180.0f);
    changed();
}

void CharacterJoint::setEnableCollision(bool enable) {
    if (enable != enableCollision_) {
        enableCollision_ = enable;
        changed();
    }
}

void CharacterJoint::OnEnable() {
    if (PhysicsWorld* physics = physics::serviceFor(*this, "CharacterJoint")) {
        physics->impl().addJoint(*this);
    }
}

void CharacterJoint::OnDisable() {
    if (record_) {
        record_->owner->removeJoint(*this);
    }
}

}  // namespace platform
