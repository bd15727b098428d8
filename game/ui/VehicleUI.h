#pragma once

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

/// The driving instruments and the in-car music buttons, wired by the scene.
struct VehicleUI {
    platform::Ref<platform::ui::Image> tachometerNeedle;  ///< rev-counter needle
    platform::Ref<platform::ui::Image> barShiftGUI;       ///< shift-power bar, scaled in x
    platform::Ref<platform::ui::Text> speedText;          ///< speed as a whole number
    platform::Ref<platform::ui::Text> gearText;           ///< gear number, "N" or "R"
    platform::Ref<platform::GameObject> musicOffbtn;      ///< shown while in-car music is off
    platform::Ref<platform::GameObject> musicOnbtn;       ///< shown while in-car music plays
    platform::Ref<platform::GameObject> musicPannel;      ///< holds both music buttons
};

}  // namespace game
