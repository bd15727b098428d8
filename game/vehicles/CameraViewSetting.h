#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace game {

/// How the vehicle camera frames one vehicle; copied into the camera when the player sits.
struct CameraViewSetting {
    std::vector<platform::Ref<platform::Transform>> cameraViews;  ///< switchable viewpoints
    float distance = 5.0f;                                        ///< trailing distance, m
    float height = 1.0f;  ///< pivot and camera height above the vehicle's origin, m
    float Angle = 20.0f;  ///< framing angle carried to the camera
};

}  // namespace game
