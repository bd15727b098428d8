#include "scenes/BuildList.h"

#include "game/ui/GameUI.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "scenes/ads/AdsSetup.h"
#include "scenes/frontend/FrontEndScenes.h"
#include "scenes/gameplay/GamePlayScene.h"

namespace scenes {
namespace {

// The interface waits switched off until the play's set-up turns it on, so it is looked for
// among every object, not only the active ones.
platform::GameObject* gameOverPanel(const platform::World& world) {
    for (const auto& object : world.objects()) {
        const auto* ui =
            object->isBeingDestroyed() ? nullptr : object->GetComponent<game::GameUI>();
        if (ui) {
            return ui->panels.gameOver.get();
        }
    }
    return nullptr;
}

}  // namespace

// Start-up leads to build index 1, the intro's fly-over, which leads into the game; the
// menu is where a play ends and the next one is chosen. The start-up scene fetches the
// promotion list; the menu shows the other games' badge and the game-over panel a row of
// their tiles under its buttons.
void registerBuildList(platform::World& world) {
    world.scenes().add("Startup", [](platform::World& w) {
        buildStartupScene(w);
        addAdsIds(w, true);
    });
    world.scenes().add("Intro", buildIntroScene);
    world.scenes().add("Menu", [](platform::World& w) {
        platform::GameObject& canvas = buildMenuScene(w);
        addAdsIds(w);
        addMoreGamesBadge(canvas.transform().Find(kPromotionLayer)->gameObject());
    });
    world.scenes().add("GamePlay", [](platform::World& w) {
        buildGamePlayScene(w);
        addAdsIds(w);
        if (platform::GameObject* gameOver = gameOverPanel(w)) {
            addMoreGamesTiles(*gameOver, 16.0f);
        }
    });
}

}  // namespace scenes
