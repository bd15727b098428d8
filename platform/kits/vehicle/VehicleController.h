#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/kits/vehicle/DriveControls.h"
#include "platform/kits/vehicle/DriveTrain.h"

namespace platform {

class AudioSource;
class Input;
class RaycastVehicle;
class Rigidbody;
class TrafficVehicle;

/// How the steered wheels follow the steering input.
struct SteeringSettings {
    float maxAngle = 34.0f;       ///< wheel angle at full lock when slow, degrees
    float highSpeedAngle = 7.0f;  ///< wheel angle at full lock at `fadeSpeed` and above
    float fadeSpeed = 30.0f;      ///< speed at which the lock has narrowed fully, m/s
    float turnRate = 150.0f;      ///< how fast the wheels turn toward the input, degrees/s
    float returnRate = 260.0f;    ///< how fast they come back toward straight, degrees/s
};

/// Brakes, resistance and the shift-power boost.
struct ChassisSettings {
    float brakeForce = 14000.0f;       ///< service brake at full pedal over all wheels, N
    float handbrakeForce = 9000.0f;    ///< hand-brake over its wheels, N
    float holdBrake = 0.25f;           ///< share of the brake that holds a car at rest, 0 to 1
    float airDrag = 0.45f;             ///< air drag, N per (m/s)²
    float rollingResistance = 140.0f;  ///< rolling drag on the ground, N
    float maxReverseSpeed = 9.0f;      ///< reversing speed the engine stops pushing at, m/s
    float boostTorque = 0.6f;          ///< extra engine torque while shift power is used
    float boostDrain = 28.0f;          ///< shift power used per second of boost, of 100
    float boostRefill = 9.0f;          ///< shift power regained per second without it, of 100
};

/// The driving controller shared by cars and bikes: reads the driver's controls and turns them
/// into steering, drive and brakes on the RaycastVehicle on its object, through the DriveTrain
/// (torque curve, automatic or manual gears, neutral, reverse). It drives only while someone
/// is at the wheel: on an object with a TrafficVehicle, while that says `Player`; elsewhere,
/// always. When the player takes a kinematic traffic vehicle, the body turns dynamic with the
/// speed it had. A vehicle that has ended on its side or roof while driven is put back on its
/// wheels after a moment at rest. Each step it writes the instruments into the TrafficVehicle
/// on the object.
class VehicleController : public Behaviour {
  public:
    DriveTrain driveTrain;         ///< engine and gearbox; `driveTrain.automatic` picks the mode
    SteeringSettings steering;     ///< steering lock and speed
    ChassisSettings chassis;       ///< brakes, drag and shift power
    Ref<AudioSource> engineSound;  ///< looping engine sound whose pitch follows the revs
    float idlePitch = 0.75f;       ///< engine sound pitch at idle
    float maxPitch = 2.1f;         ///< engine sound pitch at the rev limit
    float rightingDelay = 2.0f;    ///< seconds on its side at rest, driven, before it is righted

    /// Whether a driver is at the wheel (see the class comment).
    bool isDriven() const;
    /// The controls of the last step (none while nobody drives).
    const DriveControls& controls() const { return controls_; }
    /// Speed for the dial, km/h, not signed.
    float speedKmh() const { return speedKmh_; }
    /// Gear for the instruments: 0 in neutral or reverse, 1.. forward.
    int currentGear() const { return driveTrain.gear() > 0 ? driveTrain.gear() : 0; }
    /// Whether no gear is engaged.
    bool neutralGear() const { return driveTrain.gear() == 0; }
    /// Engine revolutions per minute.
    float motorRPM() const { return driveTrain.rpm(); }
    /// Shift power left, 0 to 100.
    float powerShift() const { return powerShift_; }
    /// Current wheel angle of the steered wheels, degrees.
    float steerAngle() const { return steerAngle_; }
    /// Wheel angle at full lock at `speed` (m/s, either way), degrees: `steering.maxAngle`
    /// standing, narrowing to `steering.highSpeedAngle` at `steering.fadeSpeed`.
    float steeringLock(float speed) const;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

  protected:
    /// After each driving step on a dynamic body, for what only one kind of vehicle does.
    virtual void afterStep(float /*dt*/, bool /*driven*/) {}
    /// When a driver has just taken the vehicle (its body dynamic by then).
    virtual void tookOver() {}
    RaycastVehicle* vehicle() const;
    Rigidbody* body() const;

  private:
    void takeOver(Rigidbody& rb);
    void drive(float dt, const DriveControls& controls);
    void park(float dt, float speed);
    void pedals(const DriveControls& controls, float speed, float& throttle, float& brake);
    void steer(float dt, float input, float speed);
    void resist();
    void rightIfOverturned(float dt, bool driven);
    float drivenWheelRadius() const;
    void writeInstruments() const;
    void playEngine();

    Ref<RaycastVehicle> vehicle_;
    Ref<Rigidbody> body_;
    Ref<TrafficVehicle> traffic_;
    const Input* input_ = nullptr;
    DriveControls controls_;
    bool gearUpPending_ = false;
    bool gearDownPending_ = false;
    bool togglePending_ = false;
    float speedKmh_ = 0.0f;
    float powerShift_ = 100.0f;
    float steerAngle_ = 0.0f;
    float throttle_ = 0.0f;
    float overturned_ = 0.0f;  // seconds it has lain on its side or roof at rest
    bool wasDriven_ = false;   // someone was at the wheel at the last step
    float voicePitch_ = 0.0f;  // the pitch the engine sound's voice was started at
};

}  // namespace platform
