#include "platform/kits/motor/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/kits/motor/MotorPass.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

// Share of the capsule radius used by the ground and headroom casts, so that a wall touching
// the capsule's side is not taken for ground or ceiling.
constexpr float kCastShrink = 0.9f;
// The kerb probe looks this far ahead of the capsule's front, and at least as far as the
// character covers in the lead time, so that the climb starts early enough at any speed.
constexpr float kStepProbeAhead = 0.1f;
constexpr float kStepLeadTime = 0.1f;
// Smallest rise that counts as a step, m; below it the contact solver copes alone.
constexpr float kMinStep = 0.02f;
// Fastest pull down onto the ground after stepping off a kerb, m/s.
constexpr float kMaxSnapSpeed = 5.0f;
// Gaps smaller than this are resting contact, m.
constexpr float kRestGap = 0.005f;
// Seconds after a jump during which the ground below is not looked for.
constexpr double kJumpLock = 0.2;
// Metres covered by one two-step cycle at walking pace and above.
constexpr float kStrideLength = 1.5f;
// Damping of the blend parameters, as the locomotion blend expects.
constexpr float kParameterDamp = 0.1f;
// Most wall normals kept per step.
constexpr std::size_t kMaxWalls = 8;
// Farthest the feet may travel over the ground from where it was last cast for and still
// stand on that cast, m.
constexpr float kMostCarriedTravel = 0.3f;
// Ground whose normal is at least this close to straight up counts as level (about 5°).
constexpr float kLevelNormalY = 0.996f;
// A body slower than this, m/s, counts as standing still when nothing is asked of it.
constexpr float kRestSpeed = 0.05f;

Vector3 horizontal(const Vector3& v) {
    return Vector3(v.x, 0.0f, v.z);
}

}  // namespace

// Set-up ------------------------------------------------------------------------------

void ThirdPersonCharacter::Awake() {
    bind();
}

bool ThirdPersonCharacter::bind() {
    if (!animator_) {
        animator_ = GetComponent<Animator>();
    }
    if (body_ && capsule_ && physics_) {
        return true;
    }
    body_ = GetComponent<Rigidbody>();
    CapsuleCollider* capsule = GetComponent<CapsuleCollider>();
    if (capsule && capsule != capsule_.get()) {
        capsule_ = capsule;
        standingHeight_ = capsule->height();
        standingCenter_ = capsule->center();
        crouching_ = false;
    }
    physics_ = world().services().find<PhysicsWorld>();
    if (!body_ || !capsule_ || !physics_) {
        if (!reportedMissing_) {
            reportedMissing_ = true;
            Log::Error("ThirdPersonCharacter on " + gameObject().name() +
                       " needs a Rigidbody, a CapsuleCollider and the physics service; it "
                       "does not move.");
        }
        return false;
    }
    body_->setFreezeRotation(true);
    return true;
}

// Controls ----------------------------------------------------------------------------

void ThirdPersonCharacter::setControls(const CharacterControls& controls) {
    if (!isActiveAndEnabled()) {
        return;
    }
    controls_ = controls;
    const Vector3& move = controls.move;
    if (!std::isfinite(move.x) || !std::isfinite(move.y) || !std::isfinite(move.z)) {
        if (!reportedBadMove_) {
            reportedBadMove_ = true;
            Log::Error("ThirdPersonCharacter on " + gameObject().name() +
                       " was asked to move by a vector that is not finite; it stands still.");
        }
        controls_.move = Vector3(0.0f);
    }
    // A caller of every step gives controls for this step alone, so a step it skips stands
    // still; an occasional caller's controls carry over the steps until it calls again.
    const Time& clock = time();
    controlsUntil_ = clock.inFixedStep ? clock.fixedTime : clock.time + m_RequestHoldTime;
}

void ThirdPersonCharacter::OnEnable() {
    MotorPass& pass = MotorPass::install(world());
    if (serial_ < 0) {
        serial_ = pass.nextSerial();
    }
    pass.add(*this);
}

void ThirdPersonCharacter::setGroundProbeInterval(int steps) {
    steps = std::max(1, steps);
    if (steps == probeInterval_) {
        return;
    }
    probeInterval_ = steps;
    // Spread the casts of many motors over the steps between.
    probeCountdown_ = serial_ < 0 ? 0 : serial_ % steps;
}

void ThirdPersonCharacter::OnDisable() {
    if (MotorPass* pass = world().services().find<MotorPass>()) {
        pass->remove(*this);
    }
    controls_ = CharacterControls{};
    controlsUntil_ = -1.0;
    walls_.clear();
    probe_.valid = false;
    restedFor_ = 0.0f;
    putToSleep_ = false;
    if (Rigidbody* body = body_.get(); body && !body->isKinematic()) {
        body->setVelocity(Vector3(0.0f, body->velocity().y, 0.0f));
    }
    if (Animator* animator = animator_.get()) {
        animator->SetFloat("Forward", 0.0f);
        animator->SetFloat("Turn", 0.0f);
    }
}

void ThirdPersonCharacter::step() {
    if (time().fixedTime <= controlsUntil_) {
        runStep(controls_);
    } else {
        runStep(CharacterControls{});
    }
    controls_.jump = false;
}

// One step ----------------------------------------------------------------------------

void ThirdPersonCharacter::runStep(const CharacterControls& request) {
    const Time& clock = time();
    if (!bind() || body_->isKinematic() || !body_->isActiveAndEnabled()) {
        walls_.clear();
        probe_.valid = false;
        return;
    }
    Rigidbody& body = *body_;
    const float dt = clock.fixedDeltaTime;
    if (restsAsleep(request, dt)) {
        return;
    }

    // What is asked, in the character's own axes.
    Vector3 move = horizontal(request.move);
    const float length = glm::length(move);
    if (length > 1.0f) {
        move /= length;
    }
    // Turn from the transform's rotation, so a turn the game wrote this step (the aiming turn)
    // counts; an interpolated transform lags the body, so then the body's own is used.
    const Quaternion rotation = body.interpolation() == RigidbodyInterpolation::None
                                    ? transform().rotation()
                                    : body.rotation();
    const Vector3 local = glm::inverse(rotation) * move;
    const bool moving = glm::length(move) > 1e-4f;
    const float turn = moving ? std::atan2(local.x, local.z) : 0.0f;
    const float forward = std::max(0.0f, local.z);

    // Turn toward the move, faster when moving; never past the move's direction.
    const float turnSpeed = Lerp(m_StationaryTurnSpeed, m_MovingTurnSpeed, forward);
    const float turnLeft = turn * kRad2Deg;
    const float yaw = std::clamp(turn * turnSpeed * dt, -std::abs(turnLeft), std::abs(turnLeft));
    Quaternion facing = rotation;
    if (yaw != 0.0f) {
        facing = AngleAxis(yaw, vec3::up) * rotation;
        body.MoveRotation(facing);
    }

    // Ground and crouch: cast for, or on the steps between two casts carried along.
    const Vector3 heading = Normalized(horizontal(facing * vec3::forward));
    const Vector3 feetAt = feet();
    Ground ground;
    if (carriesProbe(feetAt)) {
        ground = probe_.ground;
        ground.gap += feetAt.y - probe_.feet.y;
        ground.found = ground.gap <= m_GroundCheckDistance;
        --probeCountdown_;
    } else {
        ground = probeGround(feetAt);
        probe_ = Probe{true, feetAt, ground};
        probeCountdown_ = probeInterval_ - 1;
    }
    if (clock.fixedTime < jumpLockUntil_) {
        ground.found = false;
    }
    grounded_ = ground.found;
    const bool crouch =
        (grounded_ && request.crouch) || (crouching_ && !headroomFor(standingHeight_));
    if (crouch != crouching_) {
        applyCapsule(crouch);
        probe_.valid = false;  // the feet's sphere changed with the capsule
    }
    if (!grounded_) {
        probe_.valid = false;  // off the ground: cast every step until landed
    }

    // Velocity.
    float speed = forward <= 0.5f ? m_WalkSpeed * forward / 0.5f
                                  : Lerp(m_WalkSpeed, m_RunSpeed, (forward - 0.5f) / 0.5f);
    speed *= (request.sprint ? m_SprintSpeedMultiplier : 1.0f) *
             (crouching_ ? m_CrouchSpeedFactor : 1.0f);
    const float step =
        grounded_ && speed > 0.0f ? stepUpAhead(feetAt, heading, speed, ground) : 0.0f;
    if (step > 0.0f) {
        probe_.valid = false;  // climbing a kerb: cast every step until on top
    }
    Vector3 wanted = heading * speed;
    for (const Wall& wall : walls_) {
        if (wall.rise <= step + kMinStep) {
            continue;  // the edge of the kerb being climbed
        }
        const float into = glm::dot(wanted, wall.normal);
        if (into < 0.0f) {
            wanted -= wall.normal * into;
        }
    }
    walls_.clear();

    const Vector3 gravity = physics_->gravity();
    Vector3 velocity;
    bool sleeps = false;
    if (grounded_ && request.jump && !crouching_) {
        velocity = Vector3(wanted.x, m_JumpPower, wanted.z);
        grounded_ = false;
        jumpLockUntil_ = clock.fixedTime + kJumpLock;
    } else if (grounded_) {
        velocity = groundVelocity(wanted, ground, step, speed, dt);
        sleeps = restedLongEnough(
            !moving && !request.crouch && !crouching_ && step == 0.0f && velocity == Vector3(0.0f),
            dt);
        if (sleeps) {
            body.Sleep();
            sleeps = body.IsSleeping();
        }
        if (body.useGravity() && !sleeps) {
            // The ground carries the character: no sliding down slopes while standing.
            body.AddForce(-gravity, ForceMode::Acceleration);
        }
    } else {
        velocity = airVelocity(wanted, body.velocity(), dt);
        if (body.useGravity()) {
            body.AddForce(gravity * (m_GravityMultiplier - 1.0f), ForceMode::Acceleration);
        }
    }
    if (!grounded_) {
        restedFor_ = 0.0f;
    }
    if (sleeps) {
        putToSleep_ = true;
        // The first cast after waking finds the ground afresh, wherever the wake left the feet.
        probe_.valid = false;
    } else {
        body.setVelocity(velocity);
    }

    writeAnimator(forward, turn, velocity.y, speed, dt);
}

// A character standing still would otherwise be handed a zero velocity every step, which
// keeps its body awake and simulated for as long as it stands. Once it has stood for
// `m_SleepAfterRest` its body is sent to sleep, and while it sleeps and nothing is asked
// the step leaves it alone: the animator still hears that it stands. A push, a hit or any
// velocity or force given to the body wakes it, and a request to move, jump or crouch steps
// it as usual again.
bool ThirdPersonCharacter::restsAsleep(const CharacterControls& request, float dt) {
    if (!putToSleep_) {
        return false;
    }
    const bool asked =
        request.jump || request.crouch || glm::length(horizontal(request.move)) > 1e-4f;
    if (asked || !body_->IsSleeping()) {
        putToSleep_ = false;
        restedFor_ = 0.0f;
        return false;
    }
    walls_.clear();
    writeAnimator(0.0f, 0.0f, 0.0f, 0.0f, dt);
    return true;
}

// Counts the steps the character has stood still with nothing asked (`standing`) and its
// body barely moving; true once that has lasted `m_SleepAfterRest`.
bool ThirdPersonCharacter::restedLongEnough(bool standing, float dt) {
    const Vector3 current = body_->velocity();
    if (!standing || glm::dot(current, current) > kRestSpeed * kRestSpeed) {
        restedFor_ = 0.0f;
        return false;
    }
    restedFor_ += dt;
    return restedFor_ >= m_SleepAfterRest;
}

ThirdPersonCharacter::Ground ThirdPersonCharacter::probeGround(const Vector3& base) const {
    const float radius = capsuleRadius();
    const float castRadius = kCastShrink * radius;
    const float lift = std::clamp(capsuleHeight() - 2.0f * radius, 0.0f, m_StepHeight);
    const Vector3 origin = base + vec3::up * (radius + lift);
    const float reach = lift + (radius - castRadius) + m_GroundCheckDistance;
    const float minWalkable = std::cos(m_MaxSlope * kDeg2Rad);

    Ground ground;
    const std::optional<RaycastHit> hit = sphereIgnoringSelf(origin, castRadius, vec3::down, reach);
    if (!hit) {
        return ground;
    }
    if (hit->normal.y >= minWalkable) {
        ground.normal = hit->normal;
        ground.gap = hit->distance - lift - (radius - castRadius) / hit->normal.y;
    } else {
        // The sphere rests on an edge or a steep face: stand if there is walkable ground
        // straight below within reach, and let the contact hold the feet meanwhile.
        const std::optional<RaycastHit> below = rayIgnoringSelf(
            base + vec3::up * (radius + lift), vec3::down, radius + lift + m_GroundCheckDistance);
        if (!below || below->normal.y < minWalkable) {
            return ground;
        }
        ground.normal = below->normal;
        ground.gap =
            std::min(below->distance - radius - lift, hit->distance - lift - (radius - castRadius));
    }
    ground.found = ground.gap <= m_GroundCheckDistance;
    return ground;
}

// Whether this step may stand on the last ground cast instead of casting: only between two
// casts of a longer interval, when that cast found level ground with the feet resting on it
// (neither sunk far enough to be lifted nor high enough to be pulled down), and close to
// where it was found. Kerbs are still looked for every step, and slopes, edges,
// climbs and falls cast every step, so only the plain walk on a level street is carried.
bool ThirdPersonCharacter::carriesProbe(const Vector3& feet) const {
    if (probeInterval_ <= 1 || probeCountdown_ <= 0 || !probe_.valid || !probe_.ground.found ||
        probe_.ground.normal.y < kLevelNormalY || probe_.ground.gap < -kMinStep ||
        probe_.ground.gap > kRestGap) {
        return false;
    }
    const Vector3 travel = horizontal(feet - probe_.feet);
    return glm::dot(travel, travel) <= kMostCarriedTravel * kMostCarriedTravel;
}

float ThirdPersonCharacter::stepLookAhead(float speed) {
    return std::max(kStepProbeAhead, speed * kStepLeadTime);
}

float ThirdPersonCharacter::stepUpAhead(const Vector3& base, const Vector3& direction, float speed,
                                        const Ground& ground) const {
    const Vector3 ahead = direction * (capsuleRadius() + stepLookAhead(speed));
    const float top = m_StepHeight + kMinStep;
    const std::optional<RaycastHit> hit =
        rayIgnoringSelf(base + ahead + vec3::up * top, vec3::down, top);
    if (!hit || hit->normal.y < std::cos(m_MaxSlope * kDeg2Rad)) {
        return 0.0f;
    }
    // Rise above the plane the feet stand on, so an even slope is not taken for a step.
    const float planeRise =
        -(ground.normal.x * ahead.x + ground.normal.z * ahead.z) / ground.normal.y;
    const float rise = top - hit->distance - planeRise;
    return rise >= kMinStep ? rise : 0.0f;
}

Vector3 ThirdPersonCharacter::groundVelocity(const Vector3& wanted, const Ground& ground,
                                             float step, float speed, float dt) const {
    Vector3 velocity = wanted - ground.normal * glm::dot(wanted, ground.normal);
    const float along = glm::length(velocity);
    if (along > 1e-6f) {
        velocity *= glm::length(wanted) / along;
    }
    if (step > 0.0f) {
        // Rise over the time it takes to reach the kerb, so the climb is a smooth ramp.
        const float reachTime = stepLookAhead(speed) / std::max(speed, 0.1f);
        velocity.y = std::max(velocity.y, std::min(m_StepClimbSpeed, step / reachTime));
    } else if (ground.gap < -kMinStep) {
        velocity.y = std::max(velocity.y, std::min(m_StepClimbSpeed, -ground.gap / dt));
    } else if (ground.gap > kRestGap) {
        velocity.y -= std::min(kMaxSnapSpeed, ground.gap / dt);
    }
    return velocity;
}

Vector3 ThirdPersonCharacter::airVelocity(const Vector3& wanted, const Vector3& current,
                                          float dt) const {
    const Vector3 steered = MoveTowards(horizontal(current), wanted, m_AirControl * dt);
    return Vector3(steered.x, current.y, steered.z);
}

bool ThirdPersonCharacter::headroomFor(float height) const {
    const float radius = capsuleRadius();
    const float castRadius = kCastShrink * radius;
    const float scaledHeight = height * std::abs(transform().lossyScale().y);
    const float travel = scaledHeight - 2.0f * radius;
    if (travel <= 0.0f) {
        return true;
    }
    const Vector3 origin = feet() + vec3::up * radius;
    return !sphereIgnoringSelf(origin, castRadius, vec3::up, travel + (radius - castRadius));
}

void ThirdPersonCharacter::applyCapsule(bool crouched) {
    crouching_ = crouched;
    CapsuleCollider& capsule = *capsule_;
    const float height = crouched ? standingHeight_ * m_CrouchHeight : standingHeight_;
    // Shorten from the top: the feet stay where they are.
    Vector3 center = standingCenter_;
    center.y -= (standingHeight_ - height) * 0.5f;
    capsule.setHeight(height);
    capsule.setCenter(center);
}

// Contacts ----------------------------------------------------------------------------

void ThirdPersonCharacter::OnCollisionEnter(const Collision& collision) {
    recordWalls(collision);
}

void ThirdPersonCharacter::OnCollisionStay(const Collision& collision) {
    recordWalls(collision);
}

void ThirdPersonCharacter::recordWalls(const Collision& collision) {
    if (!capsule_ || !body_) {
        return;
    }
    const float feetHeight = feet().y;
    const float minWalkable = std::cos(m_MaxSlope * kDeg2Rad);
    for (const ContactPoint& contact : collision.contacts) {
        if (walls_.size() >= kMaxWalls) {
            return;
        }
        if (std::abs(contact.normal.y) >= minWalkable) {
            continue;  // ground or ceiling
        }
        const Vector3 normal = Normalized(horizontal(contact.normal));
        if (normal != vec3::zero) {
            walls_.push_back(Wall{normal, contact.point.y - feetHeight});
        }
    }
}

// Animation ---------------------------------------------------------------------------

void ThirdPersonCharacter::writeAnimator(float forward, float turn, float verticalSpeed,
                                         float speed, float dt) {
    Animator* animator = animator_.get();
    if (!animator) {
        return;
    }
    animator->SetFloat("Forward", forward, kParameterDamp, dt);
    animator->SetFloat("Turn", turn, kParameterDamp, dt);
    animator->SetBool("Crouch", crouching_);
    animator->SetBool("OnGround", grounded_);
    if (!grounded_) {
        animator->SetFloat("Jump", verticalSpeed);
        return;
    }
    // The leg that leads follows the stride, so a jump starts off the right foot.
    stridePhase_ = Repeat(stridePhase_ + speed * dt / kStrideLength, 1.0f);
    animator->SetFloat("JumpLeg", (stridePhase_ < 0.5f ? 1.0f : -1.0f) * forward);
}

// Geometry ----------------------------------------------------------------------------

std::optional<RaycastHit> ThirdPersonCharacter::rayIgnoringSelf(const Vector3& origin,
                                                                const Vector3& direction,
                                                                float distance) const {
    std::optional<RaycastHit> hit = physics_->Raycast(origin, direction, distance, m_GroundLayers,
                                                      QueryTriggerInteraction::Ignore);
    if (!hit || !isOwn(*hit->collider)) {
        return hit;
    }
    for (const RaycastHit& each : physics_->RaycastAll(origin, direction, distance, m_GroundLayers,
                                                       QueryTriggerInteraction::Ignore)) {
        if (!isOwn(*each.collider)) {
            return each;
        }
    }
    return std::nullopt;
}

std::optional<RaycastHit> ThirdPersonCharacter::sphereIgnoringSelf(const Vector3& origin,
                                                                   float radius,
                                                                   const Vector3& direction,
                                                                   float distance) const {
    std::optional<RaycastHit> hit = physics_->SphereCast(
        origin, radius, direction, distance, m_GroundLayers, QueryTriggerInteraction::Ignore);
    if (!hit || !isOwn(*hit->collider)) {
        return hit;
    }
    // One of the character's own parts is nearest: look past it along the axis instead.
    std::optional<RaycastHit> ray = rayIgnoringSelf(origin, direction, distance + radius);
    if (ray) {
        ray->distance = std::max(0.0f, ray->distance - radius);
    }
    return ray;
}

// The body sits on this object, so any collider it owns lies in this object's subtree: the
// hierarchy alone decides, without looking up the ground's rigid body on every probe.
bool ThirdPersonCharacter::isOwn(const Collider& collider) const {
    return collider.transform().IsChildOf(transform());
}

float ThirdPersonCharacter::capsuleRadius() const {
    const Vector3 scale = glm::abs(transform().lossyScale());
    return capsule_->radius() * std::max(scale.x, scale.z);
}

float ThirdPersonCharacter::capsuleHeight() const {
    return capsule_->height() * std::abs(transform().lossyScale().y);
}

Vector3 ThirdPersonCharacter::feet() const {
    const Vector3 scale = transform().lossyScale();
    const Vector3 center = body_->position() + body_->rotation() * (capsule_->center() * scale);
    const float halfHeight = std::max(capsuleHeight(), 2.0f * capsuleRadius()) * 0.5f;
    return center - vec3::up * halfHeight;
}

}  // namespace platform
