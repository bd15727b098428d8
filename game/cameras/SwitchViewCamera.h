#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace game {

class VehicleCamera;

/// The vehicle camera's switch views. While the chase camera is on and its `Switch` names one
/// of its `cameraSwitchView` points (1 for the first), the camera sits at that point, moving
/// with the vehicle; `Switch` 0 (or a point the vehicle does not have) leaves the chase
/// framing. Added after the chase camera on the same object, so each frame it places the
/// camera after the chase camera has.
class SwitchViewCamera : public platform::Behaviour {
  public:
    platform::Ref<VehicleCamera> chase;  ///< the chase camera whose views it shows (scene)

    /// Puts the camera at the chosen view.
    void LateUpdate() override;
};

}  // namespace game
