#pragma once

#include <vector>

#include "platform/math/Math.h"

namespace platform {

/// An engine: its torque over the rev range and how fast it revs.
struct EngineSettings {
    float idleRPM = 850.0f;    ///< revs with no throttle and no load
    float maxRPM = 6800.0f;    ///< rev limiter: no torque beyond
    float maxTorque = 260.0f;  ///< torque at the curve's peak, N·m
    /// Torque over revs as (rpm, fraction of `maxTorque`) points in rising rpm order,
    /// joined by straight lines and held flat beyond both ends.
    std::vector<Vector2> torqueCurve{{0.0f, 0.55f},   {1500.0f, 0.75f}, {3000.0f, 0.92f},
                                     {4300.0f, 1.0f}, {5600.0f, 0.93f}, {6800.0f, 0.72f}};
    float engineBraking = 0.12f;  ///< drag torque off throttle at max revs, fraction of maxTorque
    float freeRevRate = 9000.0f;  ///< how fast the revs chase the throttle out of gear, rpm/s
    float clutchRPM = 2200.0f;    ///< revs above idle the clutch lets the engine hold when
                                  ///< pulling away at full throttle
    float efficiency = 0.85f;     ///< share of the engine's torque that reaches the wheels
};

/// A gearbox with forward gears, a reverse gear and neutral.
struct GearboxSettings {
    std::vector<float> ratios{3.5f, 2.25f, 1.6f, 1.25f, 1.0f};  ///< forward gears, first first
    float reverseRatio = 3.3f;                                  ///< reverse gear
    float finalDrive = 4.1f;       ///< differential ratio, applied in every gear
    float shiftUpRPM = 6000.0f;    ///< automatic: next gear up at these revs
    float shiftDownRPM = 2900.0f;  ///< automatic: next gear down below these revs
    float shiftTime = 0.22f;       ///< seconds without drive while a gear changes
};

/// Engine and gearbox between the throttle and the driven wheels: turns a throttle and the
/// wheels' speed into revs and a drive force, and shifts by itself in automatic mode.
/// Gears: −1 reverse, 0 neutral, 1 and up forward.
class DriveTrain {
  public:
    EngineSettings engine;    ///< the engine
    GearboxSettings gearbox;  ///< the gearbox
    bool automatic = true;    ///< shifts forward gears by the revs

    /// Engaged gear: −1 reverse, 0 neutral, 1.. forward.
    int gear() const { return gear_; }
    /// Highest forward gear.
    int topGear() const { return static_cast<int>(gearbox.ratios.size()); }
    /// Engine revolutions per minute after the last step.
    float rpm() const { return rpm_; }
    /// Whether a gear change is under way (no drive until it ends).
    bool shifting() const { return shiftLeft_ > 0.0f; }

    /// Engages `gear` (clamped to reverse..top gear), with the shift pause when it changes.
    void selectGear(int gear);
    /// One gear up (reverse → neutral → first → ...), stopping at the top gear.
    void shiftUp() { selectGear(gear_ + 1); }
    /// One gear down, stopping at reverse.
    void shiftDown() { selectGear(gear_ - 1); }

    /// Advances `dt` seconds with the driven wheels' rims moving at `wheelSpeed` m/s (positive
    /// forward), `throttle` 0 to 1 and wheels of `wheelRadius` m. Returns the drive force at
    /// the rims, N: positive forward, negative in reverse, a small opposing pull off throttle.
    float step(float dt, float wheelSpeed, float throttle, float wheelRadius);
    /// The torque curve's fraction at `rpm`.
    float torqueFactor(float rpm) const;
    /// Ratio of `gear` times the final drive (0 in neutral).
    float overallRatio(int gear) const;

  private:
    void shiftByRevs(float wheelSpeed, float wheelRadius);

    int gear_ = 1;
    float rpm_ = 0.0f;
    float shiftLeft_ = 0.0f;
};

}  // namespace platform
