#pragma once

#include "platform/physics/Layers.h"

namespace scenes {

/// Physics layers of the gameplay scene beyond the engine's own (layer 2, "Ignore Raycast",
/// holds every trigger volume).
inline constexpr int kPlayerLayer = 8;   ///< the player character's body
inline constexpr int kVehicleLayer = 9;  ///< cars and bikes

/// What blocks the chase camera's view: everything the queries see except the player and
/// vehicles, since the camera looks at the vehicle it follows rather than around it.
inline constexpr int kCameraLineOfSightMask =
    platform::kDefaultRaycastLayers & ~(1 << kPlayerLayer) & ~(1 << kVehicleLayer);

/// What blocks the follow camera's view on foot: vehicles too, so a car between the player
/// and the camera pulls the camera in front of it instead of leaving it inside the body.
inline constexpr int kFollowCameraLineOfSightMask =
    platform::kDefaultRaycastLayers & ~(1 << kPlayerLayer);

}  // namespace scenes
