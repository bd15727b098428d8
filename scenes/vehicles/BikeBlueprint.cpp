/*
 * Supplies the motorbike's built-in numbers for engine, gearbox, steering, chassis, suspension and
 * frame colours. Members not set here, such as mass, balance and camera framing, keep the defaults
 * declared in the struct.
 */
#include "scenes/vehicles/BikeBlueprint.h"

namespace scenes {

BikeBlueprint bikeBlueprint() {
    BikeBlueprint s;
    s.colours = {{0.1f, 0.1f, 0.12f, 1}, {0.8f, 0.1f, 0.1f, 1}, {0.1f, 0.3f, 0.75f, 1}};
    platform::EngineSettings& engine = s.engine;
    engine.idleRPM = 1200.0f;
    engine.maxRPM = 9500.0f;
    engine.maxTorque = 60.0f;
    engine.torqueCurve = {{0, 0.55f}, {3000, 0.8f}, {6000, 0.97f}, {7800, 1.0f}, {9500, 0.82f}};
    engine.clutchRPM = 3000.0f;
    platform::GearboxSettings& gearbox = s.gearbox;
    gearbox.ratios = {2.8f, 2.05f, 1.65f, 1.4f, 1.22f, 1.1f};
    gearbox.reverseRatio = 2.8f;
    gearbox.finalDrive = 5.6f;
    gearbox.shiftUpRPM = 8200.0f;
    // Must stay below the engine speed that follows an upshift, or the gearbox could hunt between
    // two gears. The widest step is first to second: 8200 * 2.05 / 2.8 is about 6000, well above
    // 4200.
    gearbox.shiftDownRPM = 4200.0f;
    gearbox.shiftTime = 0.12f;
    s.steering.maxAngle = 30.0f;
    s.steering.highSpeedAngle = 2.0f;
    s.steering.fadeSpeed = 14.0f;
    s.steering.turnRate = 170.0f;
    s.chassis.brakeForce = 2200.0f;
    s.chassis.handbrakeForce = 1800.0f;
    s.chassis.airDrag = 0.5f;
    s.chassis.rollingResistance = 40.0f;
    s.chassis.maxReverseSpeed = 2.5f;  // a rider paddling it backward
    s.suspension.stiffness = 45.0f;
    s.suspension.compressionDamping = 3.6f;
    s.suspension.relaxationDamping = 5.0f;
    s.suspension.frictionSlip = 1.9f;
    s.suspension.rollInfluence = 0.05f;
    return s;
}

}  // namespace scenes
