/*
 * Simulates sprung wheels under a rigid body with Bullet's raycast vehicle and places their models
 * each frame. An action registered in the Bullet world calls back into the component on every
 * physics step, where the stored steering, drive and brake values are handed to the wheels. The
 * Bullet objects hang on one particular native body, so they are checked in each fixed update and
 * rebuilt when that body or its centre of mass changes. While the body is kinematic, the step does
 * nothing; the wheels turn by a velocity measured from the object's movement between frames.
 */
#include "platform/kits/vehicle/RaycastVehicle.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/NativeBody.h"

namespace platform {
namespace {

btVector3 toBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}

Vector3 toGlm(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}

// Finds the ground under a wheel with the engine's own ray cast: the nearest solid collider
// in a layer the vehicle collides with that is not part of the vehicle itself.
class GroundCaster final : public btVehicleRaycaster {
  public:
    GroundCaster(PhysicsWorld& physics, const Rigidbody& chassis, int layerMask)
        : physics_(physics), chassis_(chassis), layerMask_(layerMask) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        const Vector3 origin = toGlm(from);
        const Vector3 span = toGlm(to) - origin;
        const float length = glm::length(span);
        // Written as a negation so that a NaN length is turned away along with zero.
        if (!(length > 0.0f)) {
            return nullptr;
        }
        // The first hit that is not the chassis wins, so this relies on the hits coming nearest
        // first.
        for (const RaycastHit& hit : physics_.RaycastAll(origin, span, length, layerMask_,
                                                         QueryTriggerInteraction::Ignore)) {
            if (hit.rigidbody == &chassis_) {
                continue;
            }
            result.m_hitPointInWorld = toBt(hit.point);
            result.m_hitNormalInWorld = toBt(hit.normal);
            // Bullet turns this fraction back into a spring length: on a ray of 0.28 + 0.33 = 0.61
            // m, 0.9 means 0.549 m, less the radius 0.219 m.
            result.m_distFraction = hit.distance / length;
            // Bullet only tests this pointer for null to decide on contact.
            return hit.collider;
        }
        return nullptr;
    }

  private:
    PhysicsWorld& physics_;
    const Rigidbody& chassis_;
    int layerMask_;
};

// Runs the wheels inside Bullet's step, so the springs act on every step the body takes.
class StepAction final : public btActionInterface {
  public:
    explicit StepAction(std::function<void(float)> step) : step_(std::move(step)) {}
    void updateAction(btCollisionWorld*, btScalar dt) override { step_(dt); }
    void debugDraw(btIDebugDraw*) override {}

  private:
    std::function<void(float)> step_;
};

}  // namespace

// Members are destroyed last to first, so the vehicle goes before the caster it holds a raw
// pointer to. The chassis and world are borrowed and not freed here.
struct RaycastVehicle::Native {
    btRigidBody* chassis = nullptr;
    btDiscreteDynamicsWorld* world = nullptr;
    Vector3 centreOfMass{0.0f};  // where the wheels' frame sits in the object's frame
    std::unique_ptr<GroundCaster> caster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::unique_ptr<StepAction> action;
};

RaycastVehicle::RaycastVehicle() = default;

RaycastVehicle::~RaycastVehicle() {
    // The action's callback captures this component, so it must leave the world before the
    // component dies.
    release();
}

void RaycastVehicle::Awake() {
    body_ = GetComponent<Rigidbody>();
    physics_ = world().services().find<PhysicsWorld>();
    if (!body_) {
        Log::Error("RaycastVehicle on " + gameObject().name() +
                   " needs a Rigidbody on the same object; its wheels stay idle");
    }
    spin_.assign(wheels.size(), 0.0f);
}

// A NaN or infinity would spread through the forces into the body's motion, so the last good value
// stays in use.
float RaycastVehicle::checked(const char* what, float value, float kept) const {
    if (std::isfinite(value)) {
        return value;
    }
    Log::Error(std::string("RaycastVehicle on ") + gameObject().name() + ": a " + what +
               " that is not a number is refused");
    return kept;
}

void RaycastVehicle::OnEnable() {
    rebuildIfNeeded();
}

void RaycastVehicle::OnDisable() {
    release();
}

void RaycastVehicle::release() {
    if (!native_) {
        return;
    }
    // The physics service outlives every object of its world; a world without it any more
    // has no Bullet world to leave.
    if (physics_ && world().services().find<PhysicsWorld>() == physics_) {
        // The world holds only a raw pointer to the action, so it has to be removed before the
        // reset below frees it.
        native_->world->removeAction(native_->action.get());
    }
    native_.reset();
}

void RaycastVehicle::rebuildIfNeeded() {
    Rigidbody* body = body_.get();
    btRigidBody* chassis = body ? physics::nativeBody(*body) : nullptr;
    const Vector3 centre = body ? physics::nativeCentreOfMass(*body) : Vector3(0.0f);
    // Only a new native body or a moved centre of mass triggers a rebuild. Spring rates, wheel
    // sizes or wheels changed later wait for the next one, while grip and the steered, driven and
    // hand-brake flags are read on each step.
    if (native_ && native_->chassis == chassis && native_->centreOfMass == centre) {
        return;
    }
    release();
    if (!chassis || !physics_) {
        return;  // the body joins physics at the next step; the wheels follow then
    }
    if (spin_.size() != wheels.size()) {
        spin_.assign(wheels.size(), 0.0f);
    }

    auto native = std::make_unique<Native>();
    native->chassis = chassis;
    native->world = physics::nativeWorld(*body);
    native->centreOfMass = centre;
    // One bit per layer this object collides with, gathered once per rebuild.
    int ground = 0;
    for (int layer = 0; layer < 32; ++layer) {
        if (!physics_->GetIgnoreLayerCollision(gameObject().layer(), layer)) {
            ground |= 1 << layer;
        }
    }
    native->caster = std::make_unique<GroundCaster>(*physics_, *body, ground);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = suspension.stiffness;
    tuning.m_suspensionCompression = suspension.compressionDamping;
    tuning.m_suspensionDamping = suspension.relaxationDamping;
    tuning.m_maxSuspensionTravelCm = suspension.maxTravel * 100.0f;
    tuning.m_frictionSlip = suspension.frictionSlip;
    tuning.m_maxSuspensionForce = suspension.maxForce;
    native->vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, native->caster.get());
    native->vehicle->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward
    for (WheelSettings& wheel : wheels) {
        // The negated tests catch NaN too. Only the bad value is replaced, and it is written back
        // to the settings so that the models and the simulation agree on it.
        if (!(wheel.radius > 0.0f) || !(wheel.suspensionRest > 0.0f)) {
            Log::Error("RaycastVehicle on " + gameObject().name() +
                       ": a wheel needs a radius and a suspension length above 0; it gets "
                       "0.3 m for each");
            wheel.radius = wheel.radius > 0.0f ? wheel.radius : 0.3f;
            wheel.suspensionRest = wheel.suspensionRest > 0.0f ? wheel.suspensionRest : 0.3f;
        }
        // Bullet measures from the centre of mass, not from the object's origin: a connection 0.5
        // m up with the centre at 0.3 m is passed as 0.2 m.
        btWheelInfo& info =
            native->vehicle->addWheel(toBt(wheel.connection - centre), btVector3(0.0f, -1.0f, 0.0f),
                                      btVector3(-1.0f, 0.0f, 0.0f), wheel.suspensionRest,
                                      wheel.radius, tuning, wheel.steered);
        info.m_rollInfluence = suspension.rollInfluence;
    }
    native->action = std::make_unique<StepAction>([this](float dt) { step(dt); });
    native->world->addAction(native->action.get());
    native_ = std::move(native);
}

void RaycastVehicle::FixedUpdate() {
    rebuildIfNeeded();
    Rigidbody* body = body_.get();
    if (body && body->isKinematic()) {
        // Driven along a route: the wheels roll with the route's speed.
        const float dt = time().deltaTime;
        const float speed = glm::dot(routeVelocity_, transform().forward());
        for (std::size_t i = 0; i < wheels.size() && i < spin_.size(); ++i) {
            // At 10 m/s, a 0.02 s step on a 0.33 m wheel adds 0.606 rad, about 34.7°. The floor on
            // the radius avoids dividing by zero.
            spin_[i] += speed * dt / std::max(wheels[i].radius, 0.05f) * kRad2Deg;
        }
    }
}

void RaycastVehicle::step(float dt) {
    Rigidbody* body = body_.get();
    // The body may have been swapped or taken out of the world since the last rebuild, so the
    // stored chassis is compared again before any force is applied.
    if (!native_ || !body || body->isKinematic() ||
        physics::nativeBody(*body) != native_->chassis || !native_->chassis->isInWorld()) {
        return;
    }
    btRaycastVehicle& vehicle = *native_->vehicle;
    // The list can be resized after the build, so only wheels known to both sides are touched.
    const int count = std::min(vehicle.getNumWheels(), static_cast<int>(wheels.size()));
    int driven = 0;
    int held = 0;
    for (int i = 0; i < count; ++i) {
        const WheelSettings& wheel = wheels[static_cast<std::size_t>(i)];
        driven += wheel.driven ? 1 : 0;
        held += wheel.handbrake ? 1 : 0;
    }
    const bool handbrakeOn = handbrakeForce_ > 0.0f && held > 0;
    for (int i = 0; i < count; ++i) {
        const WheelSettings& wheel = wheels[static_cast<std::size_t>(i)];
        btWheelInfo& info = vehicle.getWheelInfo(i);
        const bool holding = handbrakeOn && wheel.handbrake;
        info.m_steering = wheel.steered ? steering_ * kDeg2Rad : 0.0f;
        // A held wheel still counts in the divisor, so its share is lost and not passed on: 6000 N
        // over four driven wheels with two held leaves 3000 N. The division is reached only for a
        // driven wheel, so the count is at least 1 there.
        info.m_engineForce =
            wheel.driven && !holding ? driveForce_ / static_cast<float>(driven) : 0.0f;
        // Bullet's brake is the most impulse per step that may stop the wheel rolling.
        float brake = brakeForce_ / static_cast<float>(count);
        if (holding) {
            brake += handbrakeForce_ / static_cast<float>(held);
        }
        // Force times step length gives that impulse: 6000 N over four wheels is 1500 N each, or
        // 25 N·s in a step of 1/60 s.
        info.m_brake = std::max(brake, 0.0f) * dt;
        // Set afresh on each step, so full grip returns once the hand-brake is let go; while held,
        // 1.6 × 0.45 leaves 0.72.
        info.m_frictionSlip = suspension.frictionSlip * (holding ? handbrakeGrip : 1.0f);
    }
    // Casts the rays and applies springs and friction using the values set above, so it has to
    // come after them and before the rotations are read.
    vehicle.updateVehicle(dt);
    for (int i = 0; i < count; ++i) {
        spin_[static_cast<std::size_t>(i)] = vehicle.getWheelInfo(i).m_rotation * kRad2Deg;
    }
}

float RaycastVehicle::forwardSpeed() const {
    const Rigidbody* body = body_.get();
    return body ? glm::dot(body->velocity(), transform().forward()) : 0.0f;
}

int RaycastVehicle::wheelsOnGround() const {
    int n = 0;
    for (int i = 0; i < static_cast<int>(wheels.size()); ++i) {
        n += isGrounded(i) ? 1 : 0;
    }
    return n;
}

bool RaycastVehicle::isGrounded(int i) const {
    if (!native_ || i < 0 || i >= native_->vehicle->getNumWheels()) {
        return false;
    }
    return native_->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
}

float RaycastVehicle::grip(int i) const {
    if (!native_ || i < 0 || i >= native_->vehicle->getNumWheels()) {
        // A wheel that is not simulated reports full grip, so it does not look like a skid.
        return 1.0f;
    }
    return native_->vehicle->getWheelInfo(i).m_skidInfo;
}

float RaycastVehicle::suspensionLength(int i) const {
    if (i < 0 || i >= static_cast<int>(wheels.size())) {
        return 0.0f;
    }
    const Rigidbody* body = body_.get();
    // Bullet's lengths are not updated while the body is kinematic, so the wheels are shown where
    // a standing vehicle would settle.
    if (!native_ || i >= native_->vehicle->getNumWheels() || (body && body->isKinematic())) {
        return wheels[static_cast<std::size_t>(i)].suspensionRest - settledCompression();
    }
    return native_->vehicle->getWheelInfo(i).m_raycastInfo.m_suspensionLength;
}

float RaycastVehicle::settledCompression() const {
    const float gravity = physics_ ? glm::length(physics_->gravity()) : 9.81f;
    const float n = static_cast<float>(std::max<std::size_t>(wheels.size(), 1));
    // Stiffness is per kilogram, so mass cancels out: n springs carry the weight when n ×
    // stiffness × compression equals gravity. Four wheels at 30 settle 9.81 / 120, about 0.082 m.
    return suspension.stiffness > 0.0f ? gravity / (n * suspension.stiffness) : 0.0f;
}

float RaycastVehicle::restingConnectionHeight(float radius, float suspensionRest) const {
    // With the default wheel, four of them and normal gravity this is 0.33 + 0.28 − 0.082, about
    // 0.528 m.
    return radius + suspensionRest - settledCompression();
}

void RaycastVehicle::LateUpdate() {
    // Goes first because placeVisuals decides from the fresh route velocity whether the vehicle is
    // parked.
    trackRoute();
    placeVisuals();
}

void RaycastVehicle::trackRoute() {
    const Rigidbody* body = body_.get();
    if (!body || !body->isKinematic()) {
        return;
    }
    const Vector3 position = transform().position();
    const double now = time().time;
    const float dt = time().deltaTime;
    // Only from one kinematic frame to the very next does the motion measure the route.
    if (routedAt_ >= 0.0 && dt > 0.0f && now - routedAt_ <= dt * 1.5f) {
        routeVelocity_ = (position - routePosition_) / dt;
    }
    routePosition_ = position;
    routedAt_ = now;
}

float RaycastVehicle::sinceRouted() const {
    return routedAt_ < 0.0 ? std::numeric_limits<float>::infinity()
                           : static_cast<float>(time().time - routedAt_);
}

void RaycastVehicle::placeVisuals() {
    // A parked vehicle's wheels stay where they were put: no need to move them every frame.
    const Rigidbody* body = body_.get();
    // The first still frame places the models once more and later ones return early, so steering
    // or lean changed while parked shows only after the vehicle moves or turns dynamic.
    const bool still = body && body->isKinematic() && routeVelocity_ == Vector3(0.0f);
    if (still && placedStill_) {
        return;
    }
    placedStill_ = still;
    const Transform& root = transform();
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        Transform* visual = wheels[i].visual.get();
        if (!visual) {
            continue;
        }
        const WheelSettings& wheel = wheels[i];
        const float length = suspensionLength(static_cast<int>(i));
        const Vector3 local = wheel.connection + vec3::down * length;
        const float steer = wheel.steered ? steering_ : 0.0f;
        // The stored angle may grow without limit; only the remainder within one turn matters for
        // the model.
        const float spin = i < spin_.size() ? std::fmod(spin_[i], 360.0f) : 0.0f;
        // The right-hand turn acts first: the wheel spins about its axle and is then steered.
        // Swapped, the steering axis would tumble with the spin.
        const Quaternion turn = AngleAxis(steer, vec3::up) * AngleAxis(spin, vec3::right);
        const Quaternion lean = AngleAxis(visualLean, vec3::forward);
        // The lean also turns the position about the origin, so the wheel swings over with the
        // frame: at 30° a hub 0.33 m up moves 0.165 m sideways.
        visual->SetPositionAndRotation(root.TransformPoint(lean * local),
                                       root.rotation() * lean * turn);
    }
}

}  // namespace platform
