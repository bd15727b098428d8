#pragma once

#include "platform/core/GameObject.h"

namespace game {
class GameUI;
}

namespace scenes {

/// The full-screen panels of the gameplay interface on `canvas`, wired into `ui`: pause,
/// help, out of ammunition, gun shop and game over, and the caption that says at once what
/// ended the play. All start hidden.
void addGameplayPanels(platform::GameObject& canvas, game::GameUI& ui);

}  // namespace scenes
