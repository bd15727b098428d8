/*
 * Advances the simulation by one fixed step and carries poses between transforms and Bullet.
 * simulate builds queued records, takes over what the game moved, hands the gathered forces to
 * Bullet, steps it, writes moved bodies back to their transforms and then reports contacts.
 * interpolate works between steps and changes only what is shown, blending the last two step poses
 * or running ahead of the last one. Each pose written to a transform here is followed by storing
 * its matrix and pose version in the record, which is how the next sync tells physics' own writes
 * from moves by the game.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/Impl.h"

namespace platform::physics {
namespace {

// Positions match within 1e-5 units: the squared distance is compared, so 0.001 apart gives 1e-6
// and fails. The dot product is taken without its sign because q and -q are the same rotation.
bool samePose(const Pose& a, const Pose& b) {
    const Vector3 d = a.position - b.position;
    return glm::dot(d, d) < 1e-10f && std::fabs(glm::dot(a.rotation, b.rotation)) > 1.0f - 1e-7f;
}

// The inertia tensor in world axes, for torques given as angular accelerations.
btMatrix3x3 worldInertia(const btRigidBody& body) {
    // Bullet stores inverses, and a zero there means the axis cannot be turned. It stays zero
    // here, so such an axis gets no torque instead of a division by zero.
    const btVector3 inverse = body.getInvInertiaDiagLocal();
    const btVector3 diagonal(inverse.x() > 0.0f ? 1.0f / inverse.x() : 0.0f,
                             inverse.y() > 0.0f ? 1.0f / inverse.y() : 0.0f,
                             inverse.z() > 0.0f ? 1.0f / inverse.z() : 0.0f);
    const btMatrix3x3& r = body.getWorldTransform().getBasis();
    // Read from right to left: turn the vector into body axes, scale it by the inertia, turn it
    // back. With an inverse of 0.5 on an axis the inertia is 2, so an angular acceleration of 3
    // about it needs a torque of 6.
    return r.scaled(diagonal) * r.transpose();
}

bool nonZero(const Vector3& v) {
    return v.x != 0.0f || v.y != 0.0f || v.z != 0.0f;
}

}  // namespace

void DynamicsWorld::integrateTransforms(btScalar step) {
    btDiscreteDynamicsWorld::integrateTransforms(step);
    // The clock starts after Bullet's own integration, so only the refresh of the bounds is
    // counted.
    const double start = impl.profileClock();
    // What the step moved: awake dynamic bodies. Kinematic ones were refreshed when moved.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isActive() && !body->isKinematicObject()) {
            updateSingleAabb(body);
        }
    }
    impl.profile.bounds += impl.profileClock() - start;
}

void Impl::refreshBounds(btCollisionObject& object) {
    const double start = profileClock();
    dynamics.updateSingleAabb(&object);
    profile.bounds += profileClock() - start;
}

// The Bullet body sits at the centre of mass, so the offset is taken off in the body's own frame.
// An unturned body at y 5 with its centre of mass at y 1 puts the object at y 4; teleport adds the
// offset the other way.
Pose Impl::objectPose(const BodyRecord& record) const {
    const Pose body = toPose(record.body->getWorldTransform());
    return body * Pose{-record.com, kIdentity};
}

void Impl::teleport(BodyRecord& record, const Pose& objectPose) {
    const btTransform pose = toBt(objectPose * Pose{record.com, kIdentity});
    btRigidBody& body = *record.body;
    body.setWorldTransform(pose);
    // Bullet's interpolation transform moves along, so the jump is not taken for motion. The
    // velocities are left as they are.
    body.setInterpolationWorldTransform(pose);
    body.activate(true);
    refreshBounds(body);
    // With both poses equal, interpolate does not slide the object across the jump.
    record.previous = record.current = objectPose;
}

void Impl::simulate(float step) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(step > 0.0f)) {
        return;
    }
    ++stepIndex;
    // Body settings depend on the step length, so they are applied again when it differs from the
    // last one, for example on going from 0.02 to 0.01.
    if (step != dampingStep) {
        dampingStep = step;
        for (auto& body : bodies) {
            if (body->inWorld) {
                applySettings(*body);
            }
        }
    }
    // While profiling, the bounds refreshed inside a phase count as bounds, not as the phase.
    const double start = profileClock();
    const double boundsAtStart = profile.bounds;
    // The first flush builds what was added or changed, so the sync meets finished records. The
    // sync can queue or suspend more, and the second flush builds those before forces are applied,
    // since applyForces passes over bodies that are not in the world.
    flush();
    syncPoses(stepIndex);
    flush();
    applyForces();
    const double synced = profileClock();
    const double boundsSynced = profile.bounds;
    // One step of exactly `step` seconds: no sub-steps, no interpolation inside Bullet.
    dynamics.stepSimulation(step, 0, step);
    const double stepped = profileClock();
    const double boundsStepped = profile.bounds;
    // Transforms are written before contacts are delivered, so listeners see the poses after the
    // step.
    writeBack();
    const double written = profileClock();
    const double boundsWritten = profile.bounds;
    const double listenersBefore = profile.listeners;
    gatherContacts();
    dispatchContacts();
    const double delivered = profileClock();
    if (profiling) {
        ++profile.steps;
        // If this phase took 5 ms and 2 ms of it went to bounds, 3 ms are added here and the 2 ms
        // stay under bounds.
        profile.sync += synced - start - (boundsSynced - boundsAtStart);
        profile.bullet += stepped - synced - (boundsStepped - boundsSynced);
        profile.writeBack += written - stepped - (boundsWritten - boundsStepped);
        profile.contacts += delivered - written - (profile.listeners - listenersBefore);
    }
}

void Impl::syncPoses(std::uint64_t activeThrough) {
    // Only records told of a change since the last sync are visited: a transform tells its
    // watches when it turns dirty (moved, re-parented or rescaled, by itself or through an
    // ancestor) and when its object changes layer; MovePosition lists its body too.
    visitingColliders.swap(changedColliders);
    for (ColliderRecord* record : visitingColliders) {
        record->changed = false;
        syncCollider(*record, activeThrough);
    }
    visitingColliders.clear();
    settleStill();

    visitingBodies.swap(changedBodies);
    for (BodyRecord* record : visitingBodies) {
        record->changed = false;
        syncBody(*record, activeThrough);
    }
    visitingBodies.clear();
    // Comes after the visits, so a body moved in this sync already has its longer awake time and
    // is not put to rest.
    restStill();
}

// Re-attachment after a new parent, layer changes, moved standalone objects.
void Impl::syncCollider(ColliderRecord& record, std::uint64_t activeThrough) {
    const Collider& collider = *record.collider;
    const Transform& transform = collider.transform();
    // Reading the version brings the pose up to date, so its next change is told again.
    const std::uint64_t version = transform.poseVersion();
    if (record.queued) {
        return;  // rebuilt from the transform as it is by the next flush
    }
    const bool changed = version != record.version;
    // A new parent can mean a different body to belong to, so the collider is attached afresh.
    if (changed && transform.parent() != record.parent) {
        queue(record);
        return;
    }
    if (!record.built) {
        return;
    }
    const int layer = collider.gameObject().layer();
    if (layer != record.layer) {
        record.layer = layer;
        // A part shares its body's Bullet object, so a new layer takes the whole body through a
        // rebuild; a standalone collider is refiltered in place.
        if (record.part) {
            suspendBody(*record.body);
        } else {
            refilter(record);
        }
    }
    if (record.part) {
        const BodyRecord& body = *record.body;
        // A part on the body's own object cannot move against it. For one on a child, only the
        // offset counts: with the body at x 10 and the child at x 12, moving both by 5 leaves the
        // offset at 2 and the shape stays. The tolerance in samePose absorbs rounding from the two
        // world poses.
        if (changed && &collider.gameObject() != &body.rigidbody->gameObject()) {
            const Pose relative = poseOf(body.rigidbody->transform()).inverse() * poseOf(transform);
            if (!samePose(relative, record.relative) || transform.lossyScale() != record.scale) {
                queue(record);  // a part moved on its body: rebuild the body's shape
                return;
            }
        }
        record.version = version;
        return;
    }
    const Matrix4& matrix = transform.localToWorldMatrix();
    // The version can change while the matrix ends up the same, as after moving away and back;
    // then only the version is stored.
    if (changed && matrix != record.matrix) {
        // Shapes are built for one scale, so a new scale needs a rebuild, while a plain move keeps
        // the shape.
        if (transform.lossyScale() != record.scale) {
            queue(record);
            return;
        }
        record.matrix = matrix;
        record.version = version;
        moveStandalone(record, activeThrough);
        return;
    }
    record.version = version;
}

// MovePosition targets, transforms moved by the game, new parents.
void Impl::syncBody(BodyRecord& record, std::uint64_t activeThrough) {
    Rigidbody& rigidbody = *record.rigidbody;
    const Transform& transform = rigidbody.transform();
    const std::uint64_t version = transform.poseVersion();
    if (!record.inWorld) {
        return;  // built again from the transform, and listed again then
    }
    const bool moveRequested = rigidbody.movePosition_ || rigidbody.moveRotation_;
    // writeBack and interpolate also dirty the transform and get the body listed, but they store
    // the version they leave behind, so such a body stops here.
    if (!moveRequested && version == record.version) {
        return;
    }
    // The write order follows the hierarchy: setting a parent after its child would carry the
    // child away from its pose.
    if (transform.parent() != record.parent) {
        record.parent = transform.parent();
        writeOrderDirty = true;
    }
    const Matrix4& matrix = transform.localToWorldMatrix();
    if (moveRequested) {
        // A missing half of the request comes from Bullet's pose, not from the transform, which
        // may show a pose between two steps. MovePosition alone thus keeps the simulated rotation.
        const Pose now = objectPose(record);
        const Pose target{rigidbody.movePosition_.value_or(now.position),
                          rigidbody.moveRotation_.value_or(now.rotation)};
        rigidbody.movePosition_.reset();
        rigidbody.moveRotation_.reset();
        // The transform as it stands counts as seen, so a direct move made alongside the request
        // gives way to the target.
        record.matrix = matrix;
        record.version = version;
        if (record.kinematic) {
            // Travels there during the step, so its velocity pushes what is in the way.
            record.body->setWorldTransform(toBt(target * Pose{record.com, kIdentity}));
            refreshBounds(*record.body);
            // The transform stays where it is until writeBack puts it at the target after the
            // step.
            record.writeMove = true;
            record.moveTarget = target;
            wakeKinematic(record, activeThrough);
        } else {
            teleport(record, target);
        }
        return;
    }
    if (matrix == record.matrix) {
        record.version = version;
        return;
    }
    if (transform.lossyScale() != record.scale) {
        for (ColliderRecord* part : record.parts) {
            queue(*part);  // their shapes take the new scale; the body rebuilds after them
        }
        suspendBody(record);
        return;
    }
    record.matrix = matrix;
    record.version = version;
    // A kinematic body follows its transform and gets a velocity from the change; a dynamic one
    // jumps there and keeps the velocity it had.
    if (record.kinematic) {
        record.body->setWorldTransform(toBt(poseOf(transform) * Pose{record.com, kIdentity}));
        refreshBounds(*record.body);
        wakeKinematic(record, activeThrough);
    } else {
        teleport(record, poseOf(transform));
    }
}

void Impl::wakeKinematic(BodyRecord& record, std::uint64_t movedAt) {
    record.resting = false;
    btRigidBody& body = *record.body;
    if (body.getActivationState() != DISABLE_DEACTIVATION) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    }
    // Awake through the step after the move too, which brings its velocity back to zero.
    record.awakeThrough = std::max(record.awakeThrough, movedAt + 1);
    if (!record.awakeListed) {
        record.awakeListed = true;
        awakeKinematics.push_back(&record);
    }
}

// Kinematic bodies that stood still for a whole step rest.
void Impl::restStill() {
    // A body stays listed while its awake time lasts. One whose time is over is put to sleep and
    // dropped; one that left the world or is no longer kinematic is dropped without touching
    // Bullet. The listed flag is cleared for both, or wakeKinematic could not list them again.
    std::erase_if(awakeKinematics, [this](BodyRecord* record) {
        if (record->inWorld && record->kinematic && !record->resting &&
            record->awakeThrough >= stepIndex) {
            return false;
        }
        if (record->inWorld && record->kinematic && !record->resting) {
            record->resting = true;
            record->body->forceActivationState(ISLAND_SLEEPING);
        }
        record->awakeListed = false;
        return true;
    });
}

void Impl::applyForces() {
    for (auto& owned : bodies) {
        BodyRecord& record = *owned;
        if (!record.inWorld) {
            continue;
        }
        Rigidbody& rb = *record.rigidbody;
        btRigidBody& body = *record.body;
        if (!record.kinematic) {
            const float mass = rb.mass();
            // Accelerations and velocity changes ignore mass, so they are multiplied by it to
            // cancel Bullet's division. With mass 2, a velocity change of 3 becomes an impulse of
            // 6 and still adds 3 to the velocity.
            const Vector3 force = rb.force_ + rb.acceleration_ * mass;
            const Vector3 impulse = rb.impulse_ + rb.velocityChange_ * mass;
            btVector3 torque = toBt(rb.torque_);
            btVector3 angularImpulse = toBt(rb.angularImpulse_);
            if (nonZero(rb.angularAcceleration_) || nonZero(rb.angularVelocityChange_)) {
                const btMatrix3x3 inertia = worldInertia(body);
                torque += inertia * toBt(rb.angularAcceleration_);
                angularImpulse += inertia * toBt(rb.angularVelocityChange_);
            }
            // Activating without a push would keep each body from ever falling asleep.
            if (nonZero(force) || nonZero(impulse) || !torque.isZero() ||
                !angularImpulse.isZero()) {
                body.applyCentralForce(toBt(force));
                body.applyCentralImpulse(toBt(impulse));
                body.applyTorque(torque);
                body.applyTorqueImpulse(angularImpulse);
                body.activate(true);
            }
            // Taken after the impulses, which change the velocity at once, and before the step
            // adds forces and collisions.
            record.velocityBefore = toGlm(body.getLinearVelocity());
        }
        // Kinematic bodies drop their forces too, so nothing saved up bursts out when they turn
        // dynamic. Bodies outside the world were skipped above and keep theirs.
        rb.force_ = rb.acceleration_ = rb.impulse_ = rb.velocityChange_ = Vector3(0.0f);
        rb.torque_ = rb.angularAcceleration_ = rb.angularImpulse_ = rb.angularVelocityChange_ =
            Vector3(0.0f);
    }
}

void Impl::writeBack() {
    if (writeOrderDirty) {
        sortWriteOrder();
    }
    for (BodyRecord* record : writeOrder) {
        // A kinematic body with triggers goes on even without a move request, because its riders
        // may still have to follow a transform the game moved.
        if (!record->inWorld ||
            (record->kinematic && !record->writeMove && record->triggers.empty())) {
            continue;  // a kinematic body that did not travel has nothing to write
        }
        Transform& transform = record->rigidbody->transform();
        if (record->kinematic) {
            if (record->writeMove) {
                record->writeMove = false;
                transform.SetPositionAndRotation(record->moveTarget.position,
                                                 record->moveTarget.rotation);
                record->matrix = transform.localToWorldMatrix();
                record->version = transform.poseVersion();
            }
        } else if (record->body->isActive() || (transform.poseVersion() != record->version &&
                                                transform.localToWorldMatrix() != record->matrix)) {
            // Moving bodies, and resting ones whose parent carried their transform away.
            const Pose pose = objectPose(*record);
            // An active body keeps its last step's pose to blend from. A resting one gets the same
            // pose twice, so it is shown standing still.
            record->previous = record->body->isActive() ? record->current : pose;
            record->current = pose;
            transform.SetPositionAndRotation(pose.position, pose.rotation);
            record->matrix = transform.localToWorldMatrix();
            record->version = transform.poseVersion();
            record->shownBetween = false;
        } else {
            record->previous = record->current;
            continue;
        }
        // Triggers riding on the body follow at once, for queries and the next step.
        for (ColliderRecord* rider : record->triggers) {
            // A queued rider is left alone, as the next flush builds it from the transform anyway.
            if (rider->object && !rider->queued) {
                const Transform& riding = rider->collider->transform();
                const std::uint64_t version = riding.poseVersion();
                if (version != rider->version && riding.localToWorldMatrix() != rider->matrix) {
                    rider->matrix = riding.localToWorldMatrix();
                    rider->version = version;
                    // Awake through the coming step, since this one has already run.
                    moveStandalone(*rider, stepIndex + 1);
                }
            }
        }
    }
}

void Impl::interpolate() {
    const Time& time = world.time();
    const float step = time.fixedDeltaTime;
    if (!(step > 0.0f)) {
        return;
    }
    const float since = static_cast<float>(time.time - time.fixedTime);
    // With a step of 0.02 and 0.005 since the last one, alpha is 0.25: a body that went from x 1
    // to x 2 is shown at 1.25. Blending therefore shows the body up to one step late.
    const float alpha = std::clamp(since / step, 0.0f, 1.0f);
    for (BodyRecord* record : writeOrder) {
        if (!record->inWorld || record->kinematic) {
            continue;
        }
        const RigidbodyInterpolation mode = record->rigidbody->interpolation();
        Transform& transform = record->rigidbody->transform();
        if (mode == RigidbodyInterpolation::None || !record->body->isActive()) {
            if (record->shownBetween) {
                // Interpolation was switched off (or the body fell asleep): show the step's pose.
                record->shownBetween = false;
                transform.SetPositionAndRotation(record->current.position,
                                                 record->current.rotation);
                // Without these two the next sync would take the shown pose for a move by the game
                // and teleport the body to it.
                record->matrix = transform.localToWorldMatrix();
                record->version = transform.poseVersion();
            }
            continue;
        }
        Pose shown;
        if (mode == RigidbodyInterpolation::Interpolate) {
            shown.position = Lerp(record->previous.position, record->current.position, alpha);
            shown.rotation = Slerp(record->previous.rotation, record->current.rotation, alpha);
        } else {
            // Running ahead stops after one step: 0.03 since the last step of 0.02 counts as 0.02,
            // so a speed of 5 shows the body 0.1 further on.
            const float ahead = since < 0.0f ? 0.0f : std::min(since, step);
            shown.position =
                record->current.position + toGlm(record->body->getLinearVelocity()) * ahead;
            // The direction is the world axis and the length the angle in radians, so the turn
            // goes on the left of the current rotation. A tiny angle is skipped, since dividing by
            // it to get the axis would be unstable or give NaN.
            const Vector3 spin = toGlm(record->body->getAngularVelocity()) * ahead;
            const float angle = glm::length(spin);
            shown.rotation =
                angle > 1e-6f
                    ? glm::normalize(glm::angleAxis(angle, spin / angle) * record->current.rotation)
                    : record->current.rotation;
        }
        transform.SetPositionAndRotation(shown.position, shown.rotation);
        record->matrix = transform.localToWorldMatrix();
        record->version = transform.poseVersion();
        record->shownBetween = true;
    }
}

}  // namespace platform::physics
