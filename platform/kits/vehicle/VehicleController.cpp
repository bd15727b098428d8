#include "platform/kits/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/traffic/TrafficVehicle.h"
#include "platform/kits/vehicle/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

// Below this speed (m/s) a vehicle counts as standing: the automatic gearbox may pick a
// direction and the hold brake keeps it from creeping.
constexpr float kStandingSpeed = 1.0f;
// How recently a route must have carried the body for its speed to be carried over, s.
constexpr float kHandOverTime = 0.1f;
// How far the engine's pitch may drift from the sounding voice's before it is restarted.
constexpr float kPitchResample = 0.1f;

}  // namespace

void VehicleController::Awake() {
    vehicle_ = GetComponent<RaycastVehicle>();
    body_ = GetComponent<Rigidbody>();
    input_ = world().services().find<Input>();
    if (!vehicle_ || !body_) {
        Log::Error("VehicleController on " + gameObject().name() +
                   " needs a RaycastVehicle and a Rigidbody on the same object; it does not drive");
    }
}

void VehicleController::Start() {
    // Looked up here, not on waking: the game adds its own traffic component (one derived
    // from the kit's) when it places a vehicle, possibly after the controller woke.
    traffic_ = GetComponent<TrafficVehicle>();
}

RaycastVehicle* VehicleController::vehicle() const {
    return vehicle_.get();
}

Rigidbody* VehicleController::body() const {
    return body_.get();
}

bool VehicleController::isDriven() const {
    const TrafficVehicle* traffic = traffic_.get();
    return !traffic || traffic->vehicleStatus == VehicleStatus::Player;
}

void VehicleController::OnDisable() {
    // A disabled controller leaves the vehicle parked: pedals released, held where it stops.
    controls_ = DriveControls{};
    throttle_ = 0.0f;
    if (RaycastVehicle* wheels = vehicle()) {
        wheels->setDriveForce(0.0f);
        wheels->setBrakeForce(chassis.brakeForce * chassis.holdBrake);
        wheels->setHandbrakeForce(0.0f);
    }
    if (AudioSource* sound = engineSound.get()) {
        sound->Stop();
    }
}

void VehicleController::park(float dt, float speed) {
    // Nobody at the wheel: the engine idles and the brake brings the vehicle to rest rather
    // than letting it roll on through the street.
    throttle_ = 0.0f;
    driveTrain.step(dt, speed, 0.0f, drivenWheelRadius());
    RaycastVehicle& wheels = *vehicle();
    wheels.setDriveForce(0.0f);
    wheels.setBrakeForce(chassis.brakeForce * chassis.holdBrake);
    wheels.setHandbrakeForce(0.0f);
    steer(dt, 0.0f, speed);
}

void VehicleController::takeOver(Rigidbody& rb) {
    // A body a route carried until a moment ago (the traffic kit may hand it to physics in
    // the same frame) goes on at the route's speed: no jolt when the wheels take over.
    const RaycastVehicle& wheels = *vehicle();
    if (rb.isKinematic() || wheels.sinceRouted() <= kHandOverTime) {
        const float yaw = glm::dot(rb.angularVelocity(), vec3::up);
        rb.setIsKinematic(false);
        rb.setVelocity(wheels.routeVelocity());
        rb.setAngularVelocity(vec3::up * yaw);
    }
    tookOver();
}

void VehicleController::Update() {
    // Presses last one frame; a frame may hold no physics step or several, so they wait here
    // for the next step.
    if (isDriven()) {
        const DriveControls now =
            readDriveControls(input_, world().services().find<DriveInputSource>());
        gearUpPending_ = gearUpPending_ || now.gearUp;
        gearDownPending_ = gearDownPending_ || now.gearDown;
        togglePending_ = togglePending_ || now.toggleGearbox;
    }
    writeInstruments();
    playEngine();
}

void VehicleController::FixedUpdate() {
    Rigidbody* rb = body();
    RaycastVehicle* wheels = vehicle();
    if (!rb || !wheels) {
        return;
    }
    const bool driven = isDriven();
    if (driven && (!wasDriven_ || rb->isKinematic())) {
        takeOver(*rb);
    }
    wasDriven_ = driven;
    const float dt = time().deltaTime;
    const float speed = wheels->forwardSpeed();
    speedKmh_ = std::fabs(speed) * 3.6f;
    if (rb->isKinematic()) {
        controls_ = DriveControls{};
        throttle_ = 0.0f;
        driveTrain.step(dt, speed, 0.0f, drivenWheelRadius());
        writeInstruments();
        return;
    }

    DriveControls controls;
    if (driven) {
        controls = readDriveControls(input_, world().services().find<DriveInputSource>());
        controls.gearUp = gearUpPending_;
        controls.gearDown = gearDownPending_;
        controls.toggleGearbox = togglePending_;
    }
    gearUpPending_ = gearDownPending_ = togglePending_ = false;
    controls_ = controls;
    if (driven) {
        drive(dt, controls);
    } else {
        park(dt, speed);
    }
    resist();
    afterStep(dt, driven);
    rightIfOverturned(dt, driven);
    writeInstruments();
}

void VehicleController::drive(float dt, const DriveControls& controls) {
    RaycastVehicle& wheels = *vehicle();
    const float speed = wheels.forwardSpeed();

    if (controls.toggleGearbox) {
        driveTrain.automatic = !driveTrain.automatic;
    }
    if (!driveTrain.automatic) {
        if (controls.gearUp) {
            driveTrain.shiftUp();
        }
        if (controls.gearDown) {
            driveTrain.shiftDown();
        }
    }

    float throttle = 0.0f;
    float brake = 0.0f;
    pedals(controls, speed, throttle, brake);
    if (driveTrain.gear() < 0 && -speed > chassis.maxReverseSpeed) {
        throttle = 0.0f;  // backing up stays manageable
    }

    // Shift power: extra torque while the button is held and power is left.
    float boost = 1.0f;
    if (controls.boost && throttle > 0.0f && powerShift_ > 0.0f) {
        boost += chassis.boostTorque;
        powerShift_ = std::max(0.0f, powerShift_ - chassis.boostDrain * dt);
    } else if (!controls.boost) {
        powerShift_ = std::min(100.0f, powerShift_ + chassis.boostRefill * dt);
    }

    const float force = driveTrain.step(dt, speed, throttle, drivenWheelRadius()) * boost;
    throttle_ = throttle;
    if (brake > 0.0f) {
        wheels.setDriveForce(0.0f);
        wheels.setBrakeForce(brake * chassis.brakeForce);
    } else if (throttle == 0.0f && std::fabs(speed) < kStandingSpeed * 0.5f) {
        // Standing with no pedal: hold it, as a driver's foot on the brake would.
        wheels.setDriveForce(0.0f);
        wheels.setBrakeForce(chassis.holdBrake * chassis.brakeForce);
    } else {
        wheels.setDriveForce(force);
        wheels.setBrakeForce(0.0f);
    }
    wheels.setHandbrakeForce(controls.handbrake ? chassis.handbrakeForce : 0.0f);
    steer(dt, controls.steer, speed);
}

void VehicleController::pedals(const DriveControls& controls, float speed, float& throttle,
                               float& brake) {
    const float forward = controls.throttle;
    const float back = controls.reverse;
    if (!driveTrain.automatic) {
        // Manual: the forward pedal drives in the engaged gear, the other one brakes.
        throttle = forward;
        brake = back;
        return;
    }
    if (speed > kStandingSpeed) {
        if (driveTrain.gear() < 1) {
            driveTrain.selectGear(1);
        }
        throttle = forward;
        brake = back;
    } else if (speed < -kStandingSpeed) {
        if (driveTrain.gear() != -1) {
            driveTrain.selectGear(-1);
        }
        throttle = back;
        brake = forward;
    } else if (forward > back) {
        if (driveTrain.gear() < 1) {
            driveTrain.selectGear(1);
        }
        throttle = forward;
    } else if (back > forward) {
        driveTrain.selectGear(-1);
        throttle = back;
    }
}

float VehicleController::steeringLock(float speed) const {
    const float fade = Clamp01(std::fabs(speed) / std::max(steering.fadeSpeed, 0.1f));
    return Lerp(steering.maxAngle, steering.highSpeedAngle, fade);
}

void VehicleController::steer(float dt, float input, float speed) {
    const float wanted = std::clamp(input, -1.0f, 1.0f) * steeringLock(speed);
    const bool returning =
        std::fabs(wanted) < std::fabs(steerAngle_) || (wanted > 0.0f) != (steerAngle_ > 0.0f);
    const float rate = returning ? steering.returnRate : steering.turnRate;
    steerAngle_ = MoveTowards(steerAngle_, wanted, rate * dt);
    vehicle()->setSteering(steerAngle_);
}

void VehicleController::resist() {
    Rigidbody& rb = *body();
    const Vector3 velocity = rb.velocity();
    const float speed = glm::length(velocity);
    if (speed < 0.05f) {
        return;
    }
    const Vector3 direction = velocity / speed;
    float drag = chassis.airDrag * speed * speed;
    if (vehicle()->wheelsOnGround() > 0) {
        drag += chassis.rollingResistance * std::min(speed, 1.0f);
    }
    rb.AddForce(-direction * drag);
}

void VehicleController::rightIfOverturned(float dt, bool driven) {
    Rigidbody& rb = *body();
    const bool onItsSide = transform().up().y < 0.35f;
    if (!driven || !onItsSide || glm::length(rb.velocity()) > 1.0f) {
        overturned_ = 0.0f;
        return;
    }
    overturned_ += dt;
    if (overturned_ < rightingDelay) {
        return;
    }
    // Back on its wheels, facing where it faced, a little above where it lay.
    overturned_ = 0.0f;
    Vector3 heading = ProjectOnPlane(transform().forward(), vec3::up);
    if (glm::length(heading) < 0.1f) {
        heading = ProjectOnPlane(transform().up(), vec3::up);
    }
    transform().SetPositionAndRotation(transform().position() + vec3::up, LookRotation(heading));
    rb.setVelocity(vec3::zero);
    rb.setAngularVelocity(vec3::zero);
}

float VehicleController::drivenWheelRadius() const {
    const RaycastVehicle* wheels = vehicle();
    if (!wheels) {
        return 0.33f;
    }
    for (const WheelSettings& wheel : wheels->wheels) {
        if (wheel.driven) {
            return wheel.radius;
        }
    }
    return wheels->wheels.empty() ? 0.33f : wheels->wheels.front().radius;
}

void VehicleController::writeInstruments() const {
    TrafficVehicle* traffic = traffic_.get();
    if (!traffic) {
        return;
    }
    traffic->currentGear = currentGear();
    traffic->vehicleSpeed = speedKmh_;
    traffic->automaticGear = driveTrain.automatic;
    traffic->neutralGear = neutralGear();
    traffic->motorRPM = motorRPM();
    traffic->powerShift = powerShift_;
}

void VehicleController::playEngine() {
    AudioSource* sound = engineSound.get();
    if (!sound) {
        return;
    }
    const TrafficVehicle* traffic = traffic_.get();
    const bool running = isDriven() || traffic->vehicleStatus == VehicleStatus::EmptyOn;
    if (!running) {
        if (sound->isPlaying()) {
            sound->Stop();
        }
        return;
    }
    const EngineSettings& engine = driveTrain.engine;
    const float revs =
        Clamp01((motorRPM() - engine.idleRPM) / std::max(engine.maxRPM - engine.idleRPM, 1.0f));
    sound->pitch = Lerp(idlePitch, maxPitch, revs);
    sound->volume = 0.45f + 0.55f * std::max(throttle_, revs * 0.5f);
    if (!sound->isPlaying()) {
        sound->loop = true;
        sound->Play();
        voicePitch_ = sound->pitch;
    } else if (std::fabs(sound->pitch - voicePitch_) >= kPitchResample) {
        // A sound device takes a new pitch only when a voice starts: start it again from
        // where it is, so the note follows the revs.
        sound->setTime(sound->time());
        voicePitch_ = sound->pitch;
    }
}

}  // namespace platform
