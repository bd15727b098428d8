#pragma once

#include "platform/core/Behaviour.h"

namespace game {

/// Lifts its object out of its parent to the top of the scene whenever it is switched on,
/// keeping its place, turn and size in the world.
class StartVideoController : public platform::Behaviour {
  public:
    void OnEnable() override;
};

}  // namespace game
