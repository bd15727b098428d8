#pragma once

#include "platform/core/Behaviour.h"

namespace game {

/// An invisible marker: the renderer it may carry for the scene author is switched off.
class Waypoint : public platform::Behaviour {
  public:
    void Start() override;
};

}  // namespace game
