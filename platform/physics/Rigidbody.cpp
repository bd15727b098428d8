/*
 * Holds the script-facing side of a rigid body: requests are checked and stored in the component,
 * then passed on to its record when one exists. Reads of motion and pose come from the simulation
 * while the record is in the world, and from the stored velocity or the transform otherwise.
 * Forces, torques and moves are only gathered here, for the physics world to pick up at a step.
 * OnEnable registers the body, and OnDisable saves its velocities before giving the record up.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/Impl.h"
#include "platform/physics/detail/Service.h"

namespace platform {
namespace {

bool finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Lets callers drop a bad vector before it reaches an accumulator: once a NaN is added to a sum,
// no later addition gets it out again.
bool checked(const Rigidbody& body, const char* what, const Vector3& v) {
    if (finite(v)) {
        return true;
    }
    Log::Error(std::string("Rigidbody.") + what + " on " + body.gameObject().name() +
               " refused: the vector is not finite");
    return false;
}

// Hands back a reference to the accumulator that `mode` selects, so callers add to it in place.
// The same switch serves the linear and the angular set.
Vector3& forMode(ForceMode mode, Vector3& force, Vector3& acceleration, Vector3& impulse,
                 Vector3& velocityChange) {
    switch (mode) {
        case ForceMode::Acceleration:
            return acceleration;
        case ForceMode::Impulse:
            return impulse;
        case ForceMode::VelocityChange:
            return velocityChange;
        case ForceMode::Force:
            break;
    }
    return force;
}

}  // namespace

// A body destroyed while still registered must leave, or its record would keep pointing at a dead
// component.
Rigidbody::~Rigidbody() {
    if (record_) {
        record_->owner->removeBody(*this);
    }
}

// Without a record there is nothing to update: applySettings reads the stored values when the body
// is built.
void Rigidbody::settingsChanged() {
    if (record_) {
        record_->owner->bodyChanged(*this);
    }
}

void Rigidbody::setMass(float mass) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too; isfinite then catches infinity.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("Rigidbody mass " + std::to_string(mass) + " on " + gameObject().name() +
                   " refused: it must be above 0");
        return;
    }
    mass_ = mass;
    settingsChanged();
}

void Rigidbody::setDrag(float drag) {
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        Log::Error("Rigidbody drag " + std::to_string(drag) + " on " + gameObject().name() +
                   " refused: it must be 0 or more");
        return;
    }
    drag_ = drag;
    settingsChanged();
}

void Rigidbody::setAngularDrag(float drag) {
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        Log::Error("Rigidbody angular drag " + std::to_string(drag) + " on " + gameObject().name() +
                   " refused: it must be 0 or more");
        return;
    }
    angularDrag_ = drag;
    settingsChanged();
}

void Rigidbody::setUseGravity(bool use) {
    if (use != useGravity_) {
        useGravity_ = use;
        settingsChanged();
    }
}

// Setting the present value again does nothing, so a listener that repeats it does not recurse.
// The new value is stored and passed on before the listener runs.
void Rigidbody::setIsKinematic(bool kinematic) {
    if (kinematic != isKinematic_) {
        isKinematic_ = kinematic;
        settingsChanged();
        if (onKinematicChanged) {
            // A copy: the listener may replace or clear itself while it runs.
            const std::function<void(bool)> listener = onKinematicChanged;
            listener(kinematic);
        }
    }
}

void Rigidbody::setConstraints(int constraints) {
    // Drops bits that name no axis: 113 & 126 leaves 112, the three rotation axes.
    constraints_ = constraints & RigidbodyConstraints::FreezeAll;
    settingsChanged();
    if (record_ && record_->inWorld) {
        // Frozen axes stop at once rather than keep their old speed.
        btRigidBody& body = *record_->body;
        // The factors hold 0 for a frozen axis and 1 for a free one: with (1, 0, 1), a velocity of
        // (3, -2, 1) becomes (3, 0, 1).
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    }
}

bool Rigidbody::freezeRotation() const {
    // Compares with the whole mask, so one or two frozen rotation axes (16 & 112 = 16) do not
    // count.
    return (constraints_ & RigidbodyConstraints::FreezeRotation) ==
           RigidbodyConstraints::FreezeRotation;
}

void Rigidbody::setFreezeRotation(bool freeze) {
    // Touches the rotation bits alone: unfreezing 126 leaves 14, the position axes.
    setConstraints(freeze ? constraints_ | RigidbodyConstraints::FreezeRotation
                          : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

Vector3 Rigidbody::velocity() const {
    if (record_ && record_->inWorld) {
        return physics::toGlm(record_->body->getLinearVelocity());
    }
    return velocity_;
}

void Rigidbody::setVelocity(const Vector3& velocity) {
    if (!checked(*this, "velocity", velocity) || isKinematic_) {
        return;
    }
    velocity_ = velocity;
    // Tests for the Bullet body, not for `inWorld`: a suspended body keeps its Bullet object, and
    // buildBody hands over the stored velocity only when it creates one.
    if (record_ && record_->body) {
        btRigidBody& body = *record_->body;
        body.setLinearVelocity(physics::toBt(velocity) * body.getLinearFactor());
        body.activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (record_ && record_->inWorld) {
        return physics::toGlm(record_->body->getAngularVelocity());
    }
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vector3& velocity) {
    if (!checked(*this, "angularVelocity", velocity) || isKinematic_) {
        return;
    }
    angularVelocity_ = velocity;
    if (record_ && record_->body) {
        btRigidBody& body = *record_->body;
        body.setAngularVelocity(physics::toBt(velocity) * body.getAngularFactor());
        body.activate(true);
    }
}

Vector3 Rigidbody::position() const {
    if (record_ && record_->inWorld) {
        return record_->owner->objectPose(*record_).position;
    }
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    if (record_ && record_->inWorld) {
        return record_->owner->objectPose(*record_).rotation;
    }
    return transform().rotation();
}

// Bullet places a body's origin at its centre of mass; outside the world the object's position
// stands in for it.
Vector3 Rigidbody::worldCenterOfMass() const {
    if (record_ && record_->inWorld) {
        return physics::toGlm(record_->body->getCenterOfMassPosition());
    }
    return transform().position();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (checked(*this, "AddForce", force)) {
        forMode(mode, force_, acceleration_, impulse_, velocityChange_) += force;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (checked(*this, "AddTorque", torque)) {
        forMode(mode, torque_, angularAcceleration_, angularImpulse_, angularVelocityChange_) +=
            torque;
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    // Both vectors are checked before either sum changes, so a refused call leaves no half-applied
    // force.
    if (!checked(*this, "AddForceAtPosition", force) ||
        !checked(*this, "AddForceAtPosition", position)) {
        return;
    }
    forMode(mode, force_, acceleration_, impulse_, velocityChange_) += force;
    // Torque is lever arm cross force: 10 along z, acting 1 along x from the centre, gives (0,
    // -10, 0). The arm uses the centre of mass at the time of the call.
    forMode(mode, torque_, angularAcceleration_, angularImpulse_, angularVelocityChange_) +=
        glm::cross(position - worldCenterOfMass(), force);
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (checked(*this, "MovePosition", position)) {
        // Only the target is kept, so a second call before the move is made replaces the first.
        movePosition_ = position;
        if (record_) {
            record_->owner->noteChanged(*record_);
        }
    }
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    const float length = glm::length(rotation);
    // A quaternion of nearly zero length has no direction to normalise, and the division below
    // would blow up.
    if (!std::isfinite(length) || length < 1e-6f) {
        Log::Error("Rigidbody.MoveRotation on " + gameObject().name() + " refused: not a rotation");
        return;
    }
    moveRotation_ = rotation / length;
    if (record_) {
        record_->owner->noteChanged(*record_);
    }
}

bool Rigidbody::IsSleeping() const {
    return record_ && record_->inWorld && !isKinematic_ &&
           record_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (record_ && record_->inWorld && !isKinematic_) {
        record_->body->activate(true);
    }
}

void Rigidbody::Sleep() {
    if (record_ && record_->inWorld && !isKinematic_) {
        btRigidBody& body = *record_->body;
        // Speeds are cleared first, so that a later wake-up starts from rest and not with the old
        // motion.
        body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* physics = physics::serviceFor(*this, "Rigidbody")) {
        physics->impl().addBody(*this);
    }
}

void Rigidbody::OnDisable() {
    if (record_) {
        // Keep the motion for when the body joins again.
        if (record_->body) {
            // Read before removeBody, while the record is still there to read from; a suspended
            // body is covered as well, since only its Bullet object is needed.
            velocity_ = physics::toGlm(record_->body->getLinearVelocity());
            angularVelocity_ = physics::toGlm(record_->body->getAngularVelocity());
        }
        record_->owner->removeBody(*this);
    }
}

}  // namespace platform
