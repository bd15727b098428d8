#pragma once

#include "platform/core/GameObject.h"

namespace platform {
class TouchController;
}

namespace game {
class GameUI;
}

namespace scenes {

struct CityPlan;

/// What the HUD builder hands back to the scene composition.
struct GameplayHud {
    platform::GameObject* weaponIcon = nullptr;  ///< shown by the set-up
    game::GameUI* ui = nullptr;                  ///< the interface component
};

/// The gameplay interface on `canvas`: the HUD (money, ammunition, health and stamina bars,
/// weapon, pause, help and map buttons), the mini-map and big map over a still picture of the
/// city, the vehicle instruments, the on-foot and driving control sets of `touch`, the pause,
/// help, out-of-ammunition, gun-shop and game-over panels. Built after the set-up component,
/// so the interface starts in the set-up's own frame.
GameplayHud addGameplayHud(platform::GameObject& canvas, platform::TouchController& touch,
                           const CityPlan& plan);

}  // namespace scenes
