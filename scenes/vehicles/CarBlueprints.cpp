/*
 * Describes the five built-in car types as plain numbers for shape, paint, driving and camera.
 * Each helper starts from the defaults in CarBlueprint and overrides what sets its type apart, so
 * a field missing from a helper keeps the header's value. carBlueprint gathers the results into
 * one table on its first call and then hands out references into it.
 */
#include "scenes/vehicles/CarBlueprints.h"

#include <iterator>
#include <string>

#include "platform/core/Log.h"

namespace scenes {
namespace {

using platform::Color;

CarBlueprint hatchback() {
    CarBlueprint s;
    s.name = "Hatchback";
    s.length = 3.9f;
    s.width = 1.74f;
    s.bodyBottom = 0.32f;
    s.bodyTop = 0.98f;
    // Both cabin ends are measured from the car's middle: the body's rear is at -3.9 / 2 = -1.95,
    // so a glasshouse ending at -1.7 leaves only 0.25 m of body behind it.
    s.cabinBack = -1.7f;
    s.cabinFront = 0.45f;
    s.cabinHeight = 0.62f;
    s.wheelRadius = 0.31f;
    s.wheelBase = 2.45f;
    s.track = 1.48f;
    s.seatZ = -0.35f;
    s.colours = {{0.78f, 0.1f, 0.08f, 1},
                 {0.35f, 0.62f, 0.86f, 1},
                 {0.92f, 0.92f, 0.9f, 1},
                 {0.3f, 0.6f, 0.25f, 1}};
    s.mass = 1050.0f;
    s.engine.maxTorque = 175.0f;
    s.gearbox.ratios = {3.4f, 2.15f, 1.5f, 1.17f, 0.95f};
    s.gearbox.finalDrive = 4.3f;
    s.steering.maxAngle = 36.0f;
    s.chassis.airDrag = 0.85f;
    s.chassis.brakeForce = 11000.0f;
    s.chassis.handbrakeForce = 7000.0f;
    s.suspension.frictionSlip = 1.7f;
    s.cameraDistance = 5.5f;
    s.cameraHeight = 1.9f;
    return s;
}

CarBlueprint saloon() {
    CarBlueprint s;
    s.name = "Saloon";
    s.length = 4.75f;
    s.width = 1.82f;
    s.bodyBottom = 0.33f;
    s.bodyTop = 0.95f;
    s.cabinBack = -1.25f;
    s.cabinFront = 0.75f;
    s.cabinHeight = 0.66f;
    s.wheelRadius = 0.33f;
    s.wheelBase = 2.85f;
    s.track = 1.56f;
    s.colours = {{0.1f, 0.16f, 0.38f, 1},
                 {0.66f, 0.68f, 0.7f, 1},
                 {0.08f, 0.08f, 0.09f, 1},
                 {0.45f, 0.08f, 0.12f, 1}};
    s.mass = 1400.0f;
    s.engine.maxTorque = 270.0f;
    s.gearbox.ratios = {3.5f, 2.2f, 1.55f, 1.2f, 0.97f};
    s.gearbox.finalDrive = 3.9f;
    s.chassis.airDrag = 0.75f;
    s.cameraDistance = 6.2f;
    s.cameraHeight = 2.0f;
    return s;
}

CarBlueprint van() {
    CarBlueprint s;
    s.name = "Van";
    s.length = 5.1f;
    s.width = 1.98f;
    s.bodyBottom = 0.4f;
    s.bodyTop = 1.15f;
    // Half of 5.1 m is 2.55 m, so the load box ends flush with the rear of the body. When the
    // length changes, this value has to follow it.
    s.cabinBack = -2.55f;
    s.cabinFront = 1.15f;
    s.cabinHeight = 1.1f;
    s.cabinInset = 0.02f;
    s.wheelRadius = 0.36f;
    s.wheelBase = 3.25f;
    s.track = 1.7f;
    s.seatZ = 0.55f;
    s.tallBox = true;
    s.colours = {{0.93f, 0.93f, 0.9f, 1}, {0.5f, 0.52f, 0.55f, 1}, {0.92f, 0.45f, 0.1f, 1}};
    s.mass = 2300.0f;
    s.engine.maxTorque = 390.0f;
    s.engine.maxRPM = 5200.0f;
    // The last point sits at maxRPM. The shift points below fit the ratios: an upshift from first
    // at 4700 rpm lands at 4700 * 2.3 / 3.9, about 2770 rpm, still above shiftDownRPM, so a change
    // down is not due at once.
    s.engine.torqueCurve = {{0, 0.7f}, {1200, 0.88f}, {2400, 1.0f}, {4200, 0.9f}, {5200, 0.7f}};
    s.gearbox.ratios = {3.9f, 2.3f, 1.5f, 1.1f, 0.87f};
    s.gearbox.finalDrive = 4.1f;
    s.gearbox.shiftUpRPM = 4700.0f;
    s.gearbox.shiftDownRPM = 2000.0f;
    s.steering.maxAngle = 35.0f;
    s.steering.turnRate = 120.0f;
    s.chassis.airDrag = 1.3f;
    s.chassis.brakeForce = 21500.0f;
    s.chassis.handbrakeForce = 12000.0f;
    s.suspension.stiffness = 26.0f;
    s.suspension.frictionSlip = 1.5f;
    s.cameraDistance = 7.5f;
    s.cameraHeight = 2.8f;
    s.cameraAngle = 24.0f;
    return s;
}

CarBlueprint taxi() {
    // Starts as a full copy of the saloon, so shape, mass, gearbox and camera follow any change
    // made there. The new name also matters to meshesFor, which caches by name and colour: it
    // keeps the taxi's meshes, roof sign included, apart from a saloon's.
    CarBlueprint s = saloon();
    s.name = "Taxi";
    s.roofSign = true;
    s.colours = {{0.98f, 0.78f, 0.08f, 1}};
    s.engine.maxTorque = 250.0f;
    return s;
}

CarBlueprint sports() {
    CarBlueprint s;
    s.name = "Sports";
    s.length = 4.45f;
    s.width = 1.95f;
    s.bodyBottom = 0.24f;
    s.bodyTop = 0.9f;
    s.cabinBack = -1.1f;
    s.cabinFront = 0.35f;
    s.cabinHeight = 0.62f;
    s.cabinInset = 0.14f;
    s.wheelRadius = 0.34f;
    s.wheelBase = 2.62f;
    s.track = 1.66f;
    s.seatZ = -0.5f;
    s.colours = {{0.85f, 0.05f, 0.05f, 1},
                 {0.98f, 0.5f, 0.05f, 1},
                 {0.1f, 0.1f, 0.12f, 1},
                 {0.55f, 0.85f, 0.1f, 1}};
    s.mass = 1350.0f;
    s.engine.maxTorque = 380.0f;
    s.engine.maxRPM = 7800.0f;
    s.engine.torqueCurve = {{0, 0.5f}, {2000, 0.75f}, {4500, 0.95f}, {6000, 1.0f}, {7800, 0.8f}};
    s.gearbox.ratios = {3.2f, 2.2f, 1.65f, 1.3f, 1.06f, 0.88f};
    s.gearbox.finalDrive = 3.6f;
    s.gearbox.shiftUpRPM = 7100.0f;
    s.gearbox.shiftDownRPM = 3600.0f;
    s.gearbox.shiftTime = 0.15f;
    s.steering.maxAngle = 33.0f;
    s.steering.highSpeedAngle = 6.0f;
    s.steering.turnRate = 180.0f;
    s.chassis.airDrag = 0.6f;
    s.chassis.brakeForce = 19000.0f;
    s.suspension.stiffness = 38.0f;
    s.suspension.compressionDamping = 3.0f;
    s.suspension.relaxationDamping = 4.0f;
    s.suspension.frictionSlip = 2.0f;
    s.suspension.rollInfluence = 0.08f;
    s.cameraDistance = 5.8f;
    s.cameraHeight = 1.7f;
    s.cameraAngle = 16.0f;
    return s;
}

}  // namespace

const CarBlueprint& carBlueprint(CarType type) {
    // Built once and kept until the program ends, so callers may hold the returned reference. The
    // order has to match the CarType enumerators, because the type is the index.
    static const CarBlueprint blueprints[] = {hatchback(), saloon(), van(), taxi(), sports()};
    const auto index = static_cast<std::size_t>(type);
    // A negative type turns into a huge unsigned index, so this one test catches values off both
    // ends.
    if (index >= std::size(blueprints)) {
        platform::Log::Error("Car type " + std::to_string(static_cast<int>(type)) +
                             " does not exist; a hatchback is built instead");
        return blueprints[0];
    }
    return blueprints[index];
}

}  // namespace scenes
