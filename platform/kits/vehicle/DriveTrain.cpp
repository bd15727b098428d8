/*
 * Works out engine revs and the force at the wheel rims from throttle and wheel speed. Each step
 * first lets the automatic gearbox pick a gear, then counts down the shift pause, and only then
 * computes revs and force. Neutral and a running pause both end the step early with no force.
 */
#include "platform/kits/vehicle/DriveTrain.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kRadPerSecToRPM = 60.0f / 6.2831853f;

}  // namespace

void DriveTrain::selectGear(int gear) {
    const int next = std::clamp(gear, -1, topGear());
    // Asking for the gear already engaged starts no pause, so shifting up in top gear costs no
    // drive.
    if (next != gear_) {
        gear_ = next;
        shiftLeft_ = gearbox.shiftTime;
    }
}

float DriveTrain::overallRatio(int gear) const {
    if (gear == 0 || gear > topGear()) {
        return 0.0f;
    }
    const float ratio =
        gear < 0 ? gearbox.reverseRatio : gearbox.ratios[static_cast<std::size_t>(gear - 1)];
    return ratio * gearbox.finalDrive;
}

float DriveTrain::torqueFactor(float rpm) const {
    const std::vector<Vector2>& curve = engine.torqueCurve;
    if (curve.empty()) {
        return 1.0f;
    }
    if (rpm <= curve.front().x) {
        return curve.front().y;
    }
    for (std::size_t i = 1; i < curve.size(); ++i) {
        if (rpm <= curve[i].x) {
            const Vector2& a = curve[i - 1];
            const Vector2& b = curve[i];
            const float span = b.x - a.x;
            return span > 0.0f ? a.y + (b.y - a.y) * (rpm - a.x) / span : b.y;
        }
    }
    return curve.back().y;
}

void DriveTrain::shiftByRevs(float wheelSpeed, float wheelRadius) {
    if (!automatic || gear_ < 1 || shifting()) {
        return;
    }
    const float wheelRPM = std::fabs(wheelSpeed) / wheelRadius * kRadPerSecToRPM;
    // Judged by wheel speed and not by rpm_, which a slipping clutch can hold higher. With the
    // default ratios, leaving first at 6000 rpm lands second at 6000 × 2.25 / 3.5, about 3857,
    // well above the down-shift point.
    const float coupled = wheelRPM * overallRatio(gear_);
    if (coupled > gearbox.shiftUpRPM && gear_ < topGear()) {
        selectGear(gear_ + 1);
    } else if (gear_ > 1 && coupled < gearbox.shiftDownRPM) {
        // Only when the lower gear would not at once rev past the up-shift point.
        const float lower = wheelRPM * overallRatio(gear_ - 1);
        // The 8% margin stops the gearbox hunting between two gears: here the lower gear must come
        // in under 5520 rpm.
        if (lower < gearbox.shiftUpRPM * 0.92f) {
            selectGear(gear_ - 1);
        }
    }
}

float DriveTrain::step(float dt, float wheelSpeed, float throttle, float wheelRadius) {
    throttle = Clamp01(throttle);
    wheelRadius = std::max(wheelRadius, 0.05f);
    if (rpm_ < engine.idleRPM) {
        rpm_ = engine.idleRPM;
    }
    shiftByRevs(wheelSpeed, wheelRadius);
    if (shiftLeft_ > 0.0f) {
        shiftLeft_ = std::max(0.0f, shiftLeft_ - dt);
    }

    const float ratio = overallRatio(gear_);
    if (ratio == 0.0f || shifting()) {
        // Out of gear the engine revs freely toward what the throttle asks.
        const float wanted = engine.idleRPM + throttle * (engine.maxRPM - engine.idleRPM);
        rpm_ = MoveTowards(rpm_, wanted, engine.freeRevRate * dt);
        return 0.0f;
    }

    // In gear the revs follow the wheels; pulling away, the clutch lets them run ahead.
    const float wheelRPM = std::fabs(wheelSpeed) / wheelRadius * kRadPerSecToRPM;
    // At full throttle this is 850 + 2200 = 3050 rpm even with the wheels still, which gives the
    // engine torque to pull away with.
    const float slipping = engine.idleRPM + throttle * engine.clutchRPM;
    const float wanted =
        std::clamp(std::max(wheelRPM * ratio, slipping), engine.idleRPM, engine.maxRPM);
    // The exponential makes the approach independent of step length; a 0.02 s step closes about a
    // third of the gap.
    rpm_ = Lerp(rpm_, wanted, 1.0f - std::exp(-dt * 20.0f));

    const float direction = gear_ < 0 ? -1.0f : 1.0f;
    float torque = 0.0f;
    if (throttle > 0.0f) {
        // The revs only creep toward their target, so the limiter cuts in 1 rpm early.
        torque =
            rpm_ >= engine.maxRPM - 1.0f ? 0.0f : engine.maxTorque * torqueFactor(rpm_) * throttle;
    } else {
        // Off throttle the engine holds the car back, harder at high revs.
        const float moving = wheelSpeed * direction;
        // Below 0.5 m/s the drag is dropped, or it would push a stopped vehicle the other way.
        if (moving > 0.5f) {
            torque = -engine.engineBraking * engine.maxTorque * (rpm_ / engine.maxRPM);
        }
    }
    // Full torque in first on 0.33 m wheels gives 260 × 14.35 × 0.85 / 0.33, about 9610 N.
    return direction * torque * ratio * engine.efficiency / wheelRadius;
}

}  // namespace platform
