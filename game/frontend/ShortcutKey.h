#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"

namespace game {

/// A key and a gamepad button that press the interface button `buttonName` whenever a
/// pointer could press it (the gun-shop prompt opened with G or Y).
class ShortcutKey : public platform::Behaviour {
  public:
    std::string buttonName;                                    ///< the button's object name
    platform::KeyCode key = platform::KeyCode::G;              ///< keyboard shortcut
    platform::GamepadButton pad = platform::GamepadButton::Y;  ///< gamepad shortcut

    void Update() override;
};

}  // namespace game
