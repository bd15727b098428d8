#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

namespace game {

/// Names the graphics quality in force ("Low", "Middle", "High"), so the settings screen
/// shows what its buttons chose.
class QualityLabel : public platform::Behaviour {
  public:
    platform::Ref<platform::ui::Text> label;  ///< where the level is written

    void Update() override;
};

}  // namespace game
