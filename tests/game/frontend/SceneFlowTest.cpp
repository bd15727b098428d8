/*
 * Runs the components that lead from one scene to the next and checks the scene reached, the
 * first-run flag and the state of the skip button, panel, bar and timeline. The loads advance with
 * the steps, so the tests count steps or seconds around the moment of the switch. The flag set on
 * entering the game is what later lets the skip button appear in the intro.
 */
#include <gtest/gtest.h>

#include "game/frontend/LevelLoader.h"
#include "game/frontend/SceneSwitch.h"
#include "game/frontend/StartVideoController.h"
#include "game/state/Data.h"
#include "platform/core/Scenes.h"
#include "platform/kits/timeline/TimelinePlayer.h"
#include "platform/ui/Image.h"
#include "tests/support/GameFixture.h"

using game::Data;

namespace {

// A build list of start-up, menu, intro and gameplay; the intro holds the loading parts.
class SceneFlow : public testing_support::GameFixture {
  protected:
    // Loads the intro before the members below are created in it.
    bool enterIntro() {
        // The order gives the build indices from 0: Startup 0, Menu 1, Intro 2, GamePlay 3. Moving
        // a name changes where an index leads.
        for (const char* name : {"Startup", "Menu", "Intro", "GamePlay"}) {
            world.scenes().add(name, [](platform::World&) {});
        }
        return world.LoadSceneImmediately("Intro");
    }

    // The intro's skip button, loading panel, bar and timeline under a `SkipButtonControl`.
    game::SkipButtonControl& addSkipControl() {
        auto& control = world.CreateGameObject("Skip").AddComponent<game::SkipButtonControl>();
        control.skipButton = &skipButton;
        control.loadingPannel = &loadingPanel;
        control.loagingBar = &bar;
        control.timeline = &timeline;
        // An empty bar and a hidden panel are the state before loading, so any change comes from
        // the control.
        bar.setFillAmount(0.0f);
        loadingPanel.SetActive(false);
        return control;
    }

    // Declared first for the effect of its initialiser: members are built in declaration order, so
    // the references below would otherwise be created in whatever scene came before.
    bool inIntro = enterIntro();
    platform::GameObject& skipButton = world.CreateGameObject("SkipButton");
    platform::GameObject& loadingPanel = world.CreateGameObject("LoadingPanel");
    platform::ui::Image& bar = world.CreateGameObject("Bar").AddComponent<platform::ui::Image>();
    platform::TimelinePlayer& timeline =
        world.CreateGameObject("Timeline").AddComponent<platform::TimelinePlayer>();
};

TEST_F(SceneFlow, TheStartupSwitchLoadsBuildIndexOneAfterItsDelay) {
    world.LoadSceneImmediately("Startup");
    world.CreateGameObject("Switch").AddComponent<game::SceneSwitch>().time = 2;
    // 1.9 seconds falls short of the delay of 2, and the further 0.2 brings the total to 2.1, just
    // past it.
    stepSeconds(1.9);
    EXPECT_EQ(world.activeScene().name, "Startup");
    stepSeconds(0.2);
    EXPECT_EQ(world.activeScene().buildIndex, 1);
}

TEST_F(SceneFlow, TheSkipButtonAppearsOnlyAfterTheIntroLedIntoTheGameOnce) {
    addSkipControl();
    step();
    EXPECT_FALSE(skipButton.activeSelf());
    auto& loader = world.CreateGameObject("Loader").AddComponent<game::LevelLoader>();
    loader.loagingBar = &bar;
    loader.loadingPannel = &loadingPanel;
    loader.SkipButton = &skipButton;
    loader.LoadScene();
    // From an empty bar the load takes 80 steps: after 79 the flag is still 0, and the next one
    // both changes the scene and sets the flag to 1.
    step(79);
    EXPECT_EQ(Data::Instance().GetFirestTimeRun(), 0);
    step();
    EXPECT_EQ(world.activeScene().name, "GamePlay");
    EXPECT_EQ(Data::Instance().GetFirestTimeRun(), 1);

    world.LoadSceneImmediately("Intro");
    // The intro has been loaded afresh, so the test makes a new button here and does not use the
    // fixture's reference. Only the button is assigned, since no load is started.
    auto& again = world.CreateGameObject("SkipButton");
    world.CreateGameObject("Skip").AddComponent<game::SkipButtonControl>().skipButton = &again;
    step();
    EXPECT_TRUE(again.activeSelf());
}

TEST_F(SceneFlow, SkippingPausesTheCutSceneAndABarAlreadyFullLoadsOnTheNextFrame) {
    // Without an earlier run on record the skip button would stay hidden, as the test above shows.
    Data::Instance().SetFirstTimeRun(1);
    auto& control = addSkipControl();
    // Two keys ten seconds apart keep the timeline playing well beyond the single step below.
    timeline.keys = {{0.0f, {}, platform::kIdentity}, {10.0f, {0, 0, 50}, platform::kIdentity}};
    step();
    EXPECT_TRUE(skipButton.activeSelf());
    EXPECT_TRUE(timeline.isPlaying());
    // 0.85 already counts as full, so one step is enough where an empty bar took the level loader
    // 80.
    bar.setFillAmount(0.85f);
    control.LoadScene();
    EXPECT_FALSE(timeline.isPlaying());
    EXPECT_FALSE(skipButton.activeSelf());
    EXPECT_TRUE(loadingPanel.activeSelf());
    step();
    EXPECT_EQ(world.activeScene().name, "GamePlay");
}

TEST_F(SceneFlow, TheLevelLoaderPausesItsTimelineWhenEnabled) {
    timeline.keys = {{0.0f, {}, platform::kIdentity}, {10.0f, {0, 0, 50}, platform::kIdentity}};
    step();
    ASSERT_TRUE(timeline.isPlaying());
    auto& holder = world.CreateGameObject("Loader");
    // The holder is inactive while the loader is added and given its timeline, so that enabling it
    // finds the timeline in place. The check follows at once, without a step.
    holder.SetActive(false);
    holder.AddComponent<game::LevelLoader>().timeline = &timeline;
    holder.SetActive(true);
    EXPECT_FALSE(timeline.isPlaying());
}

TEST_F(SceneFlow, TheVideoObjectLeavesItsParentKeepingItsWorldPose) {
    auto& parent = world.CreateGameObject("Parent");
    parent.transform().setPosition({5.0f, 0.0f, 0.0f});
    auto& video = world.CreateGameObject("Video", &parent.transform());
    // The parent adds 5 to the local x of 1, so the world x is 6. Keeping the local pose instead
    // would leave x at 1; z is 3 either way, so x is the telling check.
    video.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
    video.SetActive(false);
    video.AddComponent<game::StartVideoController>();
    video.SetActive(true);
    EXPECT_EQ(video.transform().parent(), nullptr);
    EXPECT_NEAR(video.transform().position().x, 6.0f, 1e-5f);
    EXPECT_NEAR(video.transform().position().z, 3.0f, 1e-5f);
}

}  // namespace
