/*
 * Builds the opening cut-scene: the city, a camera that a timeline flies over it, a line of text
 * between letterbox bars, a skip button and a loading panel. The flight path is worked out from
 * the plan's land bounds and the player's spawn point, so it follows the city's layout. Loading is
 * started either by the timeline finishing or by the skip button, and the two components behind
 * these share the same timeline, button, panel and bar.
 */
#include "game/ads/HuaweiManagerSetup.h"
#include "game/frontend/LevelLoader.h"
#include "game/frontend/SoundMangerSetup.h"
#include "platform/core/World.h"
#include "platform/kits/timeline/TimelinePlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/SceneKit.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/effects/ParticleLooksFile.h"
#include "scenes/frontend/FrontEndAssets.h"
#include "scenes/frontend/FrontEndScenes.h"
#include "scenes/frontend/LoadingPanel.h"
#include "scenes/frontend/ScreenKit.h"

namespace scenes {

using namespace screens;
using platform::Vector3;

namespace {

// The fly-over: in from over the harbour, across the middle of the city high up, then down
// toward the street where the play begins.
std::vector<platform::TimelineKey> flyOverKeys(const CityPlan& plan) {
    const CityRect& land = plan.land;
    const Vector3 centre{(land.minX + land.maxX) * 0.5f, 0.0f, (land.minZ + land.maxZ) * 0.5f};
    const Vector3 start = plan.spawns.player.position;
    struct Leg {
        float time;
        Vector3 from;
        Vector3 lookAt;
    };
    // With land running from 0 to 400 on both axes, the centre is (200, 0, 200) and the first key
    // sits at (80, 70, -90), outside the land's south edge.
    const Leg legs[] = {
        {0.0f, {centre.x - 120.0f, 70.0f, land.minZ - 90.0f}, centre + Vector3(0, 20, 0)},
        {5.0f, {centre.x + 40.0f, 110.0f, land.minZ + 40.0f}, centre},
        {10.0f, {centre.x + 140.0f, 90.0f, centre.z + 60.0f}, start},
        {15.0f, start + Vector3(18.0f, 14.0f, -22.0f), start + Vector3(0, 1.5f, 0)},
    };
    std::vector<platform::TimelineKey> keys;
    for (const Leg& leg : legs) {
        // Each leg names a point to look at, while a key wants a rotation; `from` and `lookAt`
        // must differ, or there is no direction to turn into one.
        keys.push_back({leg.time, leg.from, platform::LookRotation(leg.lookAt - leg.from)});
    }
    return keys;
}

}  // namespace

void buildIntroScene(platform::World& world) {
    game::addHuaweiManager(world);
    const FrontEndConfig config = frontEndConfig(world);
    const CityPlan plan = frontEndCityPlan(world);
    addSun(world);
    installParticleLooks(world);
    buildCity(world, plan);
    game::addSoundManger(world);

    platform::GameObject& camera = addMainCamera(world, {0, 80, 0}, {0, 0, 0});
    auto& timeline =
        world.CreateGameObject("IntroTimeline").AddComponent<platform::TimelinePlayer>();
    timeline.keys = flyOverKeys(plan);
    timeline.track = &camera.transform();

    platform::GameObject& canvas = addScreenCanvas(world, "Canvas");
    // The bars hold the screen's edges on any shape, not the middle band of the layout.
    spanEdge(addPanel(canvas, "LetterboxTop", {0.0f, 330.0f}, {1280.0f, 60.0f}, {0, 0, 0, 1}),
             1.0f);
    spanEdge(addPanel(canvas, "LetterboxBottom", {0.0f, -330.0f}, {1280.0f, 60.0f}, {0, 0, 0, 1}),
             0.0f);
    // A dark rim keeps the line readable over the sky and the bright facades alike.
    platform::ui::Text& line = addLabel(canvas, "IntroLine", config.text("introLine"),
                                        {0.0f, 240.0f}, {1100.0f, 60.0f}, 40.0f);
    line.outline = 2.0f;
    // 1.0 stands for the top edge and 0.0 for the bottom, as with the bars above.
    pinToEdge(line.gameObject(), 1.0f);

    auto& loader = canvas.AddComponent<game::LevelLoader>();
    auto& skip = canvas.AddComponent<game::SkipButtonControl>();
    platform::GameObject& skipButton = addTextButton(
        canvas, "SkipButton", config.text("skip"), {500.0f, -250.0f}, {220.0f, 64.0f},
        [&skip](const std::string&) { skip.LoadScene(); }, look::kSecondary, 26.0f);
    pinToEdge(skipButton, 0.0f);
    // Added after the bars, the line and the skip button so that it covers them once shown.
    const LoadingPanel loading = addLoadingPanel(canvas, config.text("loading"));

    // These addresses are of the objects `loading` refers to, so they stay good after the local
    // struct is gone.
    loader.loagingBar = &loading.bar;
    loader.loadingPannel = &loading.panel;
    loader.timeline = &timeline;
    loader.SkipButton = &skipButton;
    skip.skipButton = &skipButton;
    skip.loagingBar = &loading.bar;
    skip.loadingPannel = &loading.panel;
    skip.timeline = &timeline;
    // The end of the cut-scene starts the loading sequence.
    timeline.onFinished = [&loader] { loader.LoadScene(); };
}

}  // namespace scenes
