#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace game {

/// Keeps its object's forward axis pointed at a target every frame.
class LookAtHead : public platform::Behaviour {
  public:
    platform::Ref<platform::Transform> target;  ///< what to face

    /// Turns toward the target's position.
    void Update() override;
};

}  // namespace game
