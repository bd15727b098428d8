#pragma once

#include "platform/core/Behaviour.h"
#include "platform/kits/TouchController.h"

namespace game {

/// Switches the on-screen controller off while the game is paused (`GlobalConstant::isPause`:
/// the pause, out-of-ammunition, shop, video and map panels) and on again after. The
/// controller draws above the interface's panels, so its controls would otherwise stay
/// bright over a panel's shade and take presses that only act once the game resumes.
/// Only a touch-screen play has one to switch.
class PausedTouchControls : public platform::Behaviour {
  public:
    platform::Ref<platform::TouchController> controller;  ///< the on-screen controller (scene)

    void Update() override;
};

}  // namespace game
