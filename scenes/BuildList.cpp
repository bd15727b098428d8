#include "scenes/BuildList.h"

#include "game/ads/HuaweiManagerSetup.h"
#include "game/frontend/SceneSwitch.h"
#include "platform/core/World.h"
#include "scenes/SceneKit.h"
#include "scenes/ads/AdsSetup.h"
#include "scenes/gameplay/GamePlayScene.h"

namespace scenes {
namespace {

// Start-up: a title card that moves on to the menu (build index 1) after a short delay.
void buildStartup(platform::World& world) {
    game::addHuaweiManager(world);
    addAdsIds(world, true);
    addMainCamera(world, {0.0f, 1.0f, -10.0f}, {0.0f, 1.0f, 0.0f});
    platform::GameObject& canvas = addCanvas(world, "Canvas");
    addCaption(canvas, "Title", "KESTREL CITY", 300.0f, 64.0f);
    world.CreateGameObject("SceneSwitch").AddComponent<game::SceneSwitch>().time = 2;
}

// The menu stands in for the front end until it is built: one button into the game.
void buildMenu(platform::World& world) {
    game::addHuaweiManager(world);
    addAdsIds(world);
    addMainCamera(world, {0.0f, 1.0f, -10.0f}, {0.0f, 1.0f, 0.0f});
    platform::GameObject& canvas = addCanvas(world, "Canvas");
    addCaption(canvas, "Title", "KESTREL CITY", 160.0f, 64.0f);
    platform::World* w = &world;
    addButton(canvas, "Play", "Play", {0.0f, -40.0f},
              [w](const std::string&) { w->LoadScene("GamePlay"); });
    addMoreGamesBadge(canvas);
}

// The intro cut-scene's place in the build list; skipping leads into the game.
void buildIntro(platform::World& world) {
    game::addHuaweiManager(world);
    addMainCamera(world, {0.0f, 1.0f, -10.0f}, {0.0f, 1.0f, 0.0f});
    platform::GameObject& canvas = addCanvas(world, "Canvas");
    addCaption(canvas, "Title", "Kestrel City, one summer night...", 200.0f, 40.0f);
    platform::World* w = &world;
    addButton(canvas, "Skip", "Skip", {0.0f, -220.0f},
              [w](const std::string&) { w->LoadScene("GamePlay"); });
}

}  // namespace

void registerBuildList(platform::World& world) {
    world.scenes().add("Startup", buildStartup);
    world.scenes().add("Menu", buildMenu);
    world.scenes().add("Intro", buildIntro);
    world.scenes().add("GamePlay", buildGamePlayScene);
}

}  // namespace scenes
