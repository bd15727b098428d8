#include "scenes/BuildList.h"

#include "platform/core/World.h"
#include "scenes/FlyCamera.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneSwitch.h"

namespace scenes {
namespace {

// Start-up: a title card that moves on to the menu (build index 1) after a short delay.
void buildStartup(platform::World& world) {
    addMainCamera(world, {0.0f, 1.0f, -10.0f}, {0.0f, 1.0f, 0.0f});
    platform::GameObject& canvas = addCanvas(world, "Canvas");
    addCaption(canvas, "Title", "KESTREL CITY", 300.0f, 64.0f);
    auto& next = world.CreateGameObject("SceneSwitch").AddComponent<SceneSwitch>();
    next.target = "Menu";
    next.delay = 2.0f;
}

// The menu stands in for the front end until it is built: one button into the game.
void buildMenu(platform::World& world) {
    addMainCamera(world, {0.0f, 1.0f, -10.0f}, {0.0f, 1.0f, 0.0f});
    platform::GameObject& canvas = addCanvas(world, "Canvas");
    addCaption(canvas, "Title", "KESTREL CITY", 160.0f, 64.0f);
    platform::World* w = &world;
    addButton(canvas, "Play", "Play", {0.0f, -40.0f},
              [w](const std::string&) { w->LoadScene("GamePlay"); });
}

// The intro cut-scene's place in the build list; skipping leads into the game.
void buildIntro(platform::World& world) {
    addMainCamera(world, {0.0f, 1.0f, -10.0f}, {0.0f, 1.0f, 0.0f});
    platform::GameObject& canvas = addCanvas(world, "Canvas");
    addCaption(canvas, "Title", "Kestrel City, one summer night...", 200.0f, 40.0f);
    platform::World* w = &world;
    addButton(canvas, "Skip", "Skip", {0.0f, -220.0f},
              [w](const std::string&) { w->LoadScene("GamePlay"); });
}

// The gameplay scene: ground, blocks and a free camera until the city and the player
// character take their places.
void buildGamePlay(platform::World& world) {
    addBlock(world, "Ground", {0.0f, -0.05f, 0.0f}, {60.0f, 0.1f, 60.0f}, {0.36f, 0.40f, 0.34f, 1});
    addBlock(world, "RedBox", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, {0.85f, 0.12f, 0.10f, 1});
    addBlock(world, "TowerA", {-9.0f, 6.0f, 12.0f}, {6.0f, 12.0f, 6.0f}, {0.62f, 0.60f, 0.55f, 1});
    addBlock(world, "TowerB", {8.0f, 4.0f, 14.0f}, {5.0f, 8.0f, 7.0f}, {0.45f, 0.52f, 0.62f, 1});
    addSun(world);
    addMainCamera(world, {0.0f, 5.0f, -14.0f}, {0.0f, 2.0f, 0.0f}).AddComponent<FlyCamera>();
}

}  // namespace

void registerBuildList(platform::World& world) {
    world.scenes().add("Startup", buildStartup);
    world.scenes().add("Menu", buildMenu);
    world.scenes().add("Intro", buildIntro);
    world.scenes().add("GamePlay", buildGamePlay);
}

}  // namespace scenes
