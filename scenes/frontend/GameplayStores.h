#pragma once

#include "platform/core/GameObject.h"
#include "platform/kits/TouchController.h"

namespace game {
class GamePlayStore;
class GameUI;
class Store;
class WatchVideoStore;
}  // namespace game

namespace scenes {

/// The stores of the gameplay scene, for the HUD to open.
struct GameplayStores {
    game::Store& gunStore;                ///< opened by the HUD's "btnGunShop"
    platform::GameObject& gunStorePanel;  ///< the HUD's `GunShopPannel`
    game::GamePlayStore& shop;            ///< `BtnClick("btnInGamePannel")` opens it
    game::WatchVideoStore& videoStore;    ///< `BtnClick("BtnWatchVideoPannel")` opens it
};

/// Builds the gun store (panel, weapon camera and item models), the in-game shop and the
/// video-reward store on the gameplay canvas, with their HUD buttons, and hands the gun
/// store to `ui`. `mainCamera` is the gameplay camera the gun store's camera stands in for.
GameplayStores addGameplayStores(platform::GameObject& canvas, game::GameUI& ui,
                                 platform::TouchController& touch,
                                 platform::GameObject& mainCamera);

}  // namespace scenes
