#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;

/// One wheel of a raycast vehicle, placed in the vehicle object's own frame.
struct WheelSettings {
    Ref<Transform> visual;         ///< the wheel's model, spun, steered and sprung (optional)
    Vector3 connection{0.0f};      ///< top of the suspension, local to the vehicle object
    float radius = 0.33f;          ///< rolling radius, m
    float suspensionRest = 0.28f;  ///< suspension length without load, m
    bool steered = false;          ///< turns with the steering
    bool driven = false;           ///< takes the drive force
    bool handbrake = false;        ///< held by the hand-brake
};

/// Springs, dampers and tyre grip shared by every wheel of a vehicle.
struct SuspensionSettings {
    float stiffness = 30.0f;          ///< spring rate per kilogram of vehicle, N/(m·kg)
    float compressionDamping = 2.4f;  ///< damping while the spring shortens, N·s/(m·kg)
    float relaxationDamping = 3.4f;   ///< damping while it extends, N·s/(m·kg)
    float maxTravel = 0.22f;          ///< how far a wheel may move up or down from rest, m
    float maxForce = 60000.0f;        ///< strongest push one spring gives, N
    float frictionSlip = 1.6f;    ///< tyre grip: forward plus side force per load before sliding
    float rollInfluence = 0.12f;  ///< how much side forces roll the body (0 none, 1 fully)
};

/// Wheels with suspension and tyre friction under the Rigidbody on the same object, simulated
/// as part of each physics step (a ray per wheel finds the ground). A controller writes the
/// steering, drive and brakes; while the body is kinematic (driven along a route by traffic)
/// the wheels only turn with its speed, and the moment it becomes dynamic again they carry it
/// from where it is at the speed it had.
class RaycastVehicle : public Behaviour {
  public:
    RaycastVehicle();
    ~RaycastVehicle() override;

    std::vector<WheelSettings> wheels;  ///< set up before the first physics step
    SuspensionSettings suspension;      ///< shared by all wheels

    /// Steering angle of the steered wheels in degrees (positive turns right).
    void setSteering(float degrees) { steering_ = checked("steering", degrees, steering_); }
    float steering() const { return steering_; }
    /// Total drive force at the rims of the driven wheels, N (negative drives backward).
    void setDriveForce(float newtons) {
        driveForce_ = checked("drive force", newtons, driveForce_);
    }
    float driveForce() const { return driveForce_; }
    /// Total service-brake force over all wheels, N.
    void setBrakeForce(float newtons) {
        brakeForce_ = checked("brake force", newtons, brakeForce_);
    }
    /// Hand-brake force over the hand-brake wheels, N; those wheels lose drive while it holds.
    void setHandbrakeForce(float newtons) {
        handbrakeForce_ = checked("hand-brake force", newtons, handbrakeForce_);
    }
    /// Grip of the hand-brake wheels while it holds, as a fraction of their grip (a slide).
    float handbrakeGrip = 0.45f;
    /// Tilt of the wheel models about the forward axis through the object's origin, degrees
    /// (a bike's wheels lean with its frame; the physics stays upright).
    float visualLean = 0.0f;

    /// Speed along the vehicle's heading, m/s (negative backward).
    float forwardSpeed() const;
    /// The velocity a route moved the kinematic body at over its last kinematic frame, m/s.
    /// A route moves the transform once a frame while physics steps at its own rate, so the
    /// body's own measure of a kinematic speed jitters; this one does not.
    const Vector3& routeVelocity() const { return routeVelocity_; }
    /// Seconds of game time since a frame ended with the body kinematic (infinite if never).
    float sinceRouted() const;
    /// Number of wheels whose ray found ground at the last step.
    int wheelsOnGround() const;
    /// Whether wheel `i` touched ground at the last step.
    bool isGrounded(int i) const;
    /// How much wheel `i` slid at the last step: 1 full grip, toward 0 sliding.
    float grip(int i) const;
    /// Suspension length of wheel `i` at the last step, m.
    float suspensionLength(int i) const;
    /// How far a loaded vehicle settles below the rest length, m, with equal load on each wheel.
    float settledCompression() const;
    /// Height of the wheel connections above the ground at which the vehicle, standing still,
    /// rests with its object's origin on the ground, m (for placing the wheels).
    float restingConnectionHeight(float radius, float suspensionRest) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void LateUpdate() override;

  private:
    struct Native;
    friend struct Native;

    // `value` when it is a finite number, else `kept` with a log line.
    float checked(const char* what, float value, float kept) const;
    void step(float dt);
    void rebuildIfNeeded();
    void release();
    void placeVisuals();

    Ref<Rigidbody> body_;
    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<Native> native_;
    float steering_ = 0.0f;
    float driveForce_ = 0.0f;
    float brakeForce_ = 0.0f;
    float handbrakeForce_ = 0.0f;
    std::vector<float> spin_;  // wheel rotation angles, degrees, for the models
    void trackRoute();
    Vector3 routeVelocity_{0.0f};
    Vector3 routePosition_{0.0f};  // where the last kinematic frame left the body
    double routedAt_ = -1.0;       // game time of the last kinematic frame, −1 for none
    bool placedStill_ = false;     // the wheel models stand placed on a parked body
};

}  // namespace platform
