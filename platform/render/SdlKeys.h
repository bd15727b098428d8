#pragma once

// Private to platform/render: SDL key and button codes to the engine's key codes.

#include <SDL.h>

#include <optional>

#include "platform/input/KeyCode.h"

namespace platform {

/// The engine key for an SDL key symbol, or nothing for keys the game does not know.
std::optional<KeyCode> keyFromSdl(SDL_Keycode key);

/// The engine mouse button (0 left, 1 right, 2 middle) for an SDL button, or −1.
int mouseButtonFromSdl(Uint8 button);

}  // namespace platform
