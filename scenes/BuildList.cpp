#include "scenes/BuildList.h"

#include "platform/core/World.h"
#include "scenes/ads/AdsSetup.h"
#include "scenes/frontend/FrontEndScenes.h"
#include "scenes/gameplay/GamePlayScene.h"

namespace scenes {

// Start-up leads to build index 1, the intro's fly-over, which leads into the game; the
// menu is where a play ends and the next one is chosen. The start-up scene fetches the
// promotion list; the menu shows the other games' badge.
void registerBuildList(platform::World& world) {
    world.scenes().add("Startup", [](platform::World& w) {
        buildStartupScene(w);
        addAdsIds(w, true);
    });
    world.scenes().add("Intro", buildIntroScene);
    world.scenes().add("Menu", [](platform::World& w) {
        platform::GameObject& canvas = buildMenuScene(w);
        addAdsIds(w);
        addMoreGamesBadge(canvas);
    });
    world.scenes().add("GamePlay", buildGamePlayScene);
}

}  // namespace scenes
