/*
 * Builds the scene shown while the game starts: a flat backdrop with a skyline, the title and a
 * loading ring. The texts and the delay come from the front end's configuration, which is read
 * before anything is drawn from it. Everything visible is laid on one canvas, and a separate
 * SceneSwitch object is given the startup delay.
 */
#include "game/ads/HuaweiManagerSetup.h"
#include "game/frontend/SceneSwitch.h"
#include "game/frontend/Scenery.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "scenes/SceneKit.h"
#include "scenes/frontend/FrontEndAssets.h"
#include "scenes/frontend/FrontEndScenes.h"
#include "scenes/frontend/ScreenKit.h"

namespace scenes {

using namespace screens;

void buildStartupScene(platform::World& world) {
    game::addHuaweiManager(world);
    const FrontEndConfig config = frontEndConfig(world);
    auto& camera = *addMainCamera(world, {0.0f, 1.0f, -10.0f}, {0.0f, 1.0f, 0.0f})
                        .GetComponent<platform::Camera>();
    camera.clearFlags = platform::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.04f, 0.05f, 0.09f, 1.0f};

    platform::GameObject& canvas = addScreenCanvas(world, "Canvas");
    addCover(canvas, "Backdrop", {0.05f, 0.07f, 0.13f, 1.0f});
    // A skyline of blocks along the bottom edge, the city the game is set in.
    const float heights[] = {120, 210, 160, 300, 240, 180, 340, 260, 150, 220, 190, 280, 130};
    // Thirteen towers, 100 units apart and 88 wide, run from x -600 to 600. A new height moves the
    // last tower, so adding one means changing the start or the step too.
    float x = -600.0f;
    for (const float height : heights) {
        // The bottom of the layout is y -360, so adding half the height stands each tower on it. A
        // height of 120 gives a centre at -300 and a top at -240.
        addPanel(canvas, "Tower", {x, -360.0f + height * 0.5f}, {88.0f, height},
                 {0.10f, 0.13f, 0.22f, 1.0f});
        x += 100.0f;
    }
    addPanel(canvas, "Stripe", {0.0f, 70.0f}, {520.0f, 6.0f}, look::kAccent);
    addLabel(canvas, "Title", config.text("title"), {0.0f, 130.0f}, {1000.0f, 110.0f}, 88.0f);
    addLabel(canvas, "Tagline", config.text("tagline"), {0.0f, 30.0f}, {1000.0f, 50.0f}, 30.0f,
             look::kMuted);
    platform::GameObject& ring =
        addPanel(canvas, "LoadingRing", {0.0f, -110.0f}, {64.0f, 64.0f}, look::kAccent);
    auto& arc = *ring.GetComponent<platform::ui::Image>();
    arc.fillMethod = platform::ui::FillMethod::Radial360;
    // Three quarters of the circle are filled, and the open quarter is what makes a turn visible.
    arc.setFillAmount(0.75f);
    arc.raycastTarget = false;
    ring.AddComponent<game::Spinner>();
    addLabel(canvas, "Loading", config.text("loading"), {0.0f, -170.0f}, {400.0f, 40.0f}, 24.0f,
             look::kMuted);

    world.CreateGameObject("SceneSwitch").AddComponent<game::SceneSwitch>().time =
        config.startupDelay;
}

}  // namespace scenes
