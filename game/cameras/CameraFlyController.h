#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace game {

/// A free-flying look-around camera: W/S, A/D and E/Q move it along its own axes (Left Shift
/// doubles the speed) and dragging with the right mouse button turns it. It runs on real
/// time, so it flies while the game is paused.
class CameraFlyController : public platform::Behaviour {
  public:
    /// Takes its transform and the real time.
    void Awake() override;
    /// Moves by the held keys, then turns by the right-button drag.
    void Update() override;

  private:
    float speed_ = 4.0f;                        // metres per second
    platform::Ref<platform::Transform> tr_;     // the object's own transform
    platform::Vector2 mpStart_{0.0f};           // pointer when the right button went down
    platform::Vector3 originalRotation_{0.0f};  // local Euler angles at that moment
    double t_ = 0.0;                            // real time of the previous frame
};

}  // namespace game
