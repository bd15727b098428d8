#pragma once

#include <vector>

#include "platform/kits/vehicle/DriveTrain.h"
#include "platform/kits/vehicle/RaycastVehicle.h"
#include "platform/kits/vehicle/VehicleController.h"
#include "platform/render/Color.h"

namespace scenes {

/// The motorbike's weight, hit points, driving, balance, engine sound, camera framing and
/// colours. Its shape is fixed by the bike's model.
struct BikeBlueprint {
    float mass = 220.0f;
    float hitPoints = 300.0f;  ///< hit points it starts with
    platform::EngineSettings engine;
    platform::GearboxSettings gearbox;
    platform::SteeringSettings steering;
    platform::ChassisSettings chassis;
    platform::SuspensionSettings suspension;
    // Balance (see platform::BikeController)
    float maxLean = 32.0f;            ///< lean at full lock and speed, degrees
    float leanSpeed = 9.0f;           ///< speed from which the full lean is reached, m/s
    float leanRate = 90.0f;           ///< how fast the lean follows, degrees/s
    float standLean = 10.0f;          ///< tilt on the stand, parked, degrees
    float balanceStiffness = 320.0f;  ///< how hard the body is turned upright, 1/s²
    float balanceDamping = 36.0f;     ///< how hard rolling is damped, 1/s
    float wheelieDrive = 0.3f;        ///< share of the drive kept while the front wheel is lifted
    float antiSquat = 0.8f;           ///< share of the drive's nose-up pull the frame takes away
    // Engine sound
    float idlePitch = 0.95f;  ///< pitch at idle
    float maxPitch = 2.6f;    ///< pitch at the rev limit
    // Vehicle camera
    float cameraDistance = 4.5f;
    float cameraHeight = 1.6f;
    float cameraAngle = 18.0f;
    std::vector<platform::Color> colours;  ///< frame colours to choose from
};

/// The motorbike's built-in blueprint.
BikeBlueprint bikeBlueprint();

}  // namespace scenes
