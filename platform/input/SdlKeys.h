#pragma once

// Private to platform/input: SDL key and button codes to the engine's key codes.

#include <SDL.h>

#include <optional>

#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"

namespace platform {

/// The engine key for an SDL key symbol, or nothing for keys the game does not know.
std::optional<KeyCode> keyFromSdl(SDL_Keycode key);

/// The engine mouse button (0 left, 1 right, 2 middle) for an SDL button, or −1.
int mouseButtonFromSdl(Uint8 button);

/// The engine gamepad button for an SDL game controller button, or nothing.
std::optional<GamepadButton> gamepadButtonFromSdl(Uint8 button);

/// The engine gamepad axis for an SDL game controller axis, or nothing.
std::optional<GamepadAxis> gamepadAxisFromSdl(Uint8 axis);

/// An SDL axis reading as the engine reads it: sticks −1..1 with y up, triggers 0..1.
float gamepadAxisValue(GamepadAxis axis, Sint16 value);

}  // namespace platform
