#include "platform/kits/vehicle/BikeController.h"

#include <cmath>

#include "platform/kits/vehicle/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

float BikeController::roll() const {
    // Rolling right (a negative turn about the forward axis) tips the right axis down.
    return std::asin(Clamp(transform().right().y, -1.0f, 1.0f)) * kRad2Deg;
}

void BikeController::tookOver() {
    // A bike lying on its side is picked up before it is ridden.
    if (std::fabs(roll()) > 30.0f) {
        const Vector3 forward = ProjectOnPlane(transform().forward(), vec3::up);
        if (glm::length(forward) > 0.1f) {
            transform().setRotation(LookRotation(forward));
        }
    }
}

void BikeController::afterStep(float dt, bool driven) {
    Rigidbody* rb = body();
    RaycastVehicle* wheels = vehicle();
    if (!rb || !wheels) {
        return;
    }
    const float speed = wheels->forwardSpeed();
    const bool parked = !driven && std::fabs(speed) < 1.0f;
    if (!driven && !parked) {
        return;  // rolling on with nobody on it: it falls as it will
    }
    if (!driven && std::fabs(roll()) > standLean + 25.0f) {
        return;  // already down: the stand does not lift it
    }
    // Upright while ridden, tilted onto the stand when parked.
    const float target = parked ? standLean : 0.0f;
    const Vector3 forward = transform().forward();
    const float error = (target - roll()) * kDeg2Rad;
    const float rate = glm::dot(rb->angularVelocity(), forward);
    const float push = balanceStiffness * error - balanceDamping * rate;
    rb->AddTorque(forward * push, ForceMode::Acceleration);

    // Wheelie control: with the front wheel off the ground and the rear one driving, most of
    // the drive is held back, so full throttle cannot flip the bike (a slope does not count).
    if (driven && wheels->driveForce() > 0.0f && frontLifted(*wheels)) {
        wheels->setDriveForce(wheels->driveForce() * wheelieDrive);
    }
    // The drive pushes at the tyre, below the centre of mass, and would sit the bike back on
    // its rear spring; a frame's geometry takes most of that.
    const float lever =
        glm::dot(rb->worldCenterOfMass() - transform().position(), transform().up());
    rb->AddTorque(transform().right() * (wheels->driveForce() * lever * antiSquat));

    // The frame leans into the turn with speed; the body itself stays upright. The lean follows
    // how far the bars are turned of the lock allowed at this speed, so a bike at speed, whose
    // lock has narrowed to a few degrees, still leans fully when the rider turns all the way.
    const float lock = steeringLock(speed);
    const float share = lock > 0.0f ? Clamp(steerAngle() / lock, -1.0f, 1.0f) : 0.0f;
    const float withSpeed = Clamp01(std::fabs(speed) / std::max(leanSpeed, 0.1f));
    const float wanted = driven ? -share * maxLean * withSpeed : 0.0f;
    lean_ = MoveTowards(lean_, Clamp(wanted, -maxLean, maxLean), leanRate * dt);
}

bool BikeController::frontLifted(const RaycastVehicle& wheels) {
    bool frontUp = false;
    bool rearDown = false;
    for (int i = 0; i < static_cast<int>(wheels.wheels.size()); ++i) {
        const WheelSettings& wheel = wheels.wheels[static_cast<std::size_t>(i)];
        frontUp = frontUp || (wheel.steered && !wheels.isGrounded(i));
        rearDown = rearDown || (wheel.driven && wheels.isGrounded(i));
    }
    return frontUp && rearDown;
}

void BikeController::LateUpdate() {
    if (Transform* pivot = leanPivot.get()) {
        pivot->setLocalRotation(AngleAxis(lean_, vec3::forward));
    }
    if (RaycastVehicle* wheels = vehicle()) {
        wheels->visualLean = lean_;
    }
}

}  // namespace platform
