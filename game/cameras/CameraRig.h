#pragma once

#include "platform/core/GameObject.h"

namespace game {

class PlayerCamera;
class VehicleCamera;

/// The two gameplay camera behaviours on the main camera object.
struct CameraRig {
    PlayerCamera& follow;    ///< on-foot follow camera, enabled
    VehicleCamera& vehicle;  ///< chase camera, disabled until the player takes a vehicle
};

/// Adds the follow and vehicle cameras (the latter with its switch views), with this game's
/// framing, dampings and crosshair images, to `camera` (an object carrying the main Camera).
/// `lineOfSightMask` names the layers that block the view; it must leave out the player's and
/// vehicles' own colliders.
CameraRig addCameraRig(platform::GameObject& camera, int lineOfSightMask);

}  // namespace game
