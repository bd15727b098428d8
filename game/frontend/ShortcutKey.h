#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Text.h"

namespace game {

/// A key and a gamepad button that press the interface button `buttonName` whenever a
/// pointer could press it (the gun-shop prompt opened with G or Y). With a `caption`, the
/// button's text names the input of the device the player uses last.
class ShortcutKey : public platform::Behaviour {
  public:
    std::string buttonName;                                    ///< the button's object name
    platform::KeyCode key = platform::KeyCode::G;              ///< keyboard shortcut
    platform::GamepadButton pad = platform::GamepadButton::Y;  ///< gamepad shortcut
    platform::Ref<platform::ui::Text> caption;  ///< the button's text, or none to leave it
    std::string keyboardCaption;                ///< its text while keys or the mouse play
    std::string gamepadCaption;                 ///< its text while the gamepad plays

    void Update() override;
};

}  // namespace game
