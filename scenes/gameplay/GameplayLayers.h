#pragma once

#include "platform/physics/Layers.h"

namespace scenes {

/// Physics layers of the gameplay scene beyond the engine's own (layer 2, "Ignore Raycast",
/// holds every trigger volume).
inline constexpr int kPlayerLayer = 8;   ///< the player character's body
inline constexpr int kVehicleLayer = 9;  ///< cars and bikes

/// What blocks the cameras' view: everything the queries see except the player and vehicles,
/// which the cameras look at rather than around.
inline constexpr int kCameraLineOfSightMask =
    platform::kDefaultRaycastLayers & ~(1 << kPlayerLayer) & ~(1 << kVehicleLayer);

}  // namespace scenes
