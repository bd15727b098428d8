#pragma once

#include <vector>

#include "platform/kits/vehicle/DriveTrain.h"
#include "platform/kits/vehicle/RaycastVehicle.h"
#include "platform/kits/vehicle/VehicleController.h"
#include "platform/render/Color.h"
#include "scenes/vehicles/Cars.h"

namespace scenes {

/// Shape, colours and driving of one car type. Lengths in metres along the car's axes
/// (x right, y up, z forward) with the origin on the ground under the car's middle.
struct CarBlueprint {
    const char* name = "";
    // Shape
    float length = 4.4f;       ///< bumper to bumper
    float width = 1.8f;        ///< body side to side
    float bodyBottom = 0.35f;  ///< underside of the body
    float bodyTop = 1.0f;      ///< waist line: top of bonnet, doors and boot
    float cabinBack = -1.3f;   ///< rear of the glasshouse
    float cabinFront = 0.7f;   ///< windscreen base
    float cabinHeight = 0.5f;  ///< glasshouse height above the waist line
    float cabinInset = 0.08f;  ///< how far the glasshouse sits in from the sides
    float wheelRadius = 0.33f;
    float wheelBase = 2.7f;  ///< front to rear axle
    float track = 1.55f;     ///< left to right wheel centres
    float seatX = -0.38f;    ///< driver seat across (negative: left-hand drive)
    float seatZ = -0.15f;    ///< driver seat along
    bool roofSign = false;   ///< a taxi's sign on the roof
    bool tallBox = false;    ///< a van's load box: the cabin runs to the back, full height
    std::vector<platform::Color> colours;  ///< body colours to choose from
    // Driving and damage
    float mass = 1300.0f;
    float hitPoints = 1000.0f;  ///< hit points it starts with (smoke shows from 600)
    platform::EngineSettings engine;
    platform::GearboxSettings gearbox;
    platform::SteeringSettings steering;
    platform::ChassisSettings chassis;
    platform::SuspensionSettings suspension;
    // Vehicle camera
    float cameraDistance = 6.0f;
    float cameraHeight = 2.0f;
    float cameraAngle = 20.0f;
};

/// The blueprint of `type`.
const CarBlueprint& carBlueprint(CarType type);

}  // namespace scenes
