#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

namespace game {

/// Shows the saved coin balance on a panel that hides the HUD's own coin count.
class CoinsLabel : public platform::Behaviour {
  public:
    platform::Ref<platform::ui::Text> label;  ///< where the balance is written

    void Update() override;
};

}  // namespace game
