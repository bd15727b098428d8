#include "scenes/BuildList.h"

#include "game/ui/GameUI.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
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

// The renderer's look outlives the scenes, and a play may change it (the underwater fog and
// sky of a drowning), so every scene starts from the default look before its builder runs.
platform::SceneList::Builder withDefaultLook(void (*build)(platform::World&)) {
    return [build](platform::World& world) {
        if (auto* renderer = world.services().find<platform::Renderer>()) {
            renderer->settings = platform::RenderSettings{};
        }
        build(world);
    };
}

void startupScene(platform::World& world) {
    buildStartupScene(world);
    addAdsIds(world, true);
}

void menuScene(platform::World& world) {
    platform::GameObject& canvas = buildMenuScene(world);
    addAdsIds(world);
    addMoreGamesBadge(canvas.transform().Find(kPromotionLayer)->gameObject());
}

void gamePlayScene(platform::World& world) {
    buildGamePlayScene(world);
    addAdsIds(world);
    if (platform::GameObject* gameOver = gameOverPanel(world)) {
        addMoreGamesTiles(*gameOver, 16.0f);
    }
}

}  // namespace

// Start-up leads to build index 1, the intro's fly-over, which leads into the game; the
// menu is where a play ends and the next one is chosen. The start-up scene fetches the
// promotion list; the menu shows the other games' badge and the game-over panel a row of
// their tiles under its buttons.
void registerBuildList(platform::World& world) {
    world.scenes().add("Startup", withDefaultLook(startupScene));
    world.scenes().add("Intro", withDefaultLook(buildIntroScene));
    world.scenes().add("Menu", withDefaultLook(menuScene));
    world.scenes().add("GamePlay", withDefaultLook(gamePlayScene));
}

}  // namespace scenes
