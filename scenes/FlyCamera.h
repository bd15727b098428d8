#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class Input;
}

namespace scenes {

/// A free camera for looking over a scene while nothing else drives the camera: W/S/A/D move
/// along the view, Q/E down and up, LeftShift speeds up, the right mouse button held turns
/// the view with the mouse (arrow keys turn it too).
class FlyCamera : public platform::Behaviour {
  public:
    float speed = 12.0f;            ///< metres per second
    float fastMultiplier = 5.0f;    ///< with LeftShift held
    float turnSpeed = 90.0f;        ///< degrees per second with the arrow keys
    float mouseSensitivity = 2.5f;  ///< degrees per unit of "Mouse X"/"Mouse Y"

    void Start() override;
    void Update() override;

  private:
    platform::Input* input_ = nullptr;
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
};

}  // namespace scenes
