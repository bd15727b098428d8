/*
 * Translates SDL key symbols and mouse button numbers into the engine's codes through two
 * stateless functions, whose results depend on the argument alone.
 */
#include "platform/render/SdlKeys.h"

namespace platform {

std::optional<KeyCode> keyFromSdl(SDL_Keycode key) {
    // Letters and digits follow the keyboard layout, as players expect of named keys.
    if (key >= SDLK_a && key <= SDLK_z) {
        // The offset from the first letter carries over: SDLK_c is two past SDLK_a, so it gives A
        // + 2. This holds only while KeyCode keeps its letters consecutive and in alphabetical
        // order.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    // SDL's codes for F13 and up do not follow on from F12, so this range cannot simply be
    // widened.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        // Shares Return's code, so callers cannot tell the two keys apart.
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        default:
            return std::nullopt;
    }
}

int mouseButtonFromSdl(Uint8 button) {
    // SDL counts left 1, middle 2, right 3; subtracting one would swap right and middle.
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace platform
