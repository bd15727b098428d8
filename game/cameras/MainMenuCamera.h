#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace game {

/// The menu scene's camera: glides toward the viewpoint of the character on display, closing
/// a share of the remaining gap every frame.
class MainMenuCamera : public platform::Behaviour {
  public:
    platform::Ref<platform::Transform> target;  ///< viewpoint to glide to (character selection)
    float speed = 1.0f;                         ///< blend rate per second

    /// Blends position and rotation toward the target's by frame time × speed.
    void Update() override;
};

}  // namespace game
