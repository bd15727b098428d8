/*
 * Counts watched videos for each offer of the video store and checks when an offer pays, what its
 * labels show and where closing leads. Each success raises a counter saved in Data; reaching the
 * offer's number exactly pays its reward and sets the counter back to 0. Closing depends on a
 * shared flag: normally the HUD returns and the game resumes, but with isGunStor set the gun store
 * returns and the pause state is left alone.
 */
#include <gtest/gtest.h>

#include "game/state/Data.h"
#include "game/state/GlobalConstant.h"
#include "game/stores/WatchVideoStore.h"
#include "platform/ui/Text.h"
#include "tests/support/GameFixture.h"

using game::Data;
using game::GlobalConstant;

namespace {

// A video store with its labels and panels, offer 1 paying 500 coins for 3 videos.
class VideoStore : public testing_support::GameFixture {
  protected:
    VideoStore() {
        // Runs to kOffers, while the counters array has four places, so the two must agree.
        for (int i = 0; i < game::WatchVideoStore::kOffers; ++i) {
            counters[i] = &label("Count" + std::to_string(i));
        }
        // Numbers and rewards pair up by index: 3 videos for 500 coins, 5 for 1000, 10 for 2500
        // and 20 for 6000.
        store.numberOfvideo = {3, 5, 10, 20};
        store.reward = {500, 1000, 2500, 6000};
        store.watchvideoCount = {counters[0], counters[1], counters[2], counters[3]};
        store.money = &label("Money");
        store.gameplayMoney = &label("HudMoney");
        store.videoStore = &panel;
        store.mainPannel = &hud;
        store.gunStore = &gunStore;
        // Starts hidden, so seeing it active later shows that closing led back to it.
        gunStore.SetActive(false);
    }

    platform::ui::Text& label(const std::string& name) {
        return world.CreateGameObject(name).AddComponent<platform::ui::Text>();
    }

    platform::ui::Text* counters[4] = {};
    platform::GameObject& panel = world.CreateGameObject("VideoPanel");
    platform::GameObject& hud = world.CreateGameObject("Hud");
    platform::GameObject& gunStore = world.CreateGameObject("GunStore");
    // Declared after panel, the object it is added to, because members are initialised in this
    // order.
    game::WatchVideoStore& store = panel.AddComponent<game::WatchVideoStore>();
};

TEST_F(VideoStore, PaysAnOfferOnTheVideoThatReachesItsNumberAndStartsCountingAgain) {
    step();
    store.Watch1Success();
    EXPECT_EQ(counters[0]->text, "1");
    store.Watch1Success();
    EXPECT_EQ(counters[0]->text, "2");
    EXPECT_EQ(Data::Instance().GetCoins(), 0);
    // The third video meets the offer's 3: the counter goes 1, 2, then 0 instead of 3, and the 500
    // coins are paid once.
    store.Watch1Success();
    EXPECT_EQ(counters[0]->text, "0");
    EXPECT_EQ(Data::Instance().GetCoins(), 500);
    EXPECT_EQ(Data::Instance().GetWatchVideo1(), 0);
    // Read without a step, so the payout itself has to refresh the HUD label.
    EXPECT_EQ(store.gameplayMoney->text, "500");
}

TEST_F(VideoStore, ACounterSavedPastItsOfferKeepsRisingAndNeverPays) {
    // The second offer needs 5 videos and the save already holds 7. Payment requires an exact
    // match, so five more lead to 12 without ever meeting it.
    Data::Instance().SetWatchVideo2(7);
    step();
    EXPECT_EQ(counters[1]->text, "7");
    for (int i = 0; i < 5; ++i) {
        store.Watch2Success();
    }
    EXPECT_EQ(Data::Instance().GetWatchVideo2(), 12);
    EXPECT_EQ(Data::Instance().GetCoins(), 0);
}

TEST_F(VideoStore, OpenedFromTheHudPausesAndClosingResumes) {
    step();
    // Opening by the HUD's button sets the pause flag and stops the clock; the cancel below has to
    // undo both.
    store.BtnClick("BtnWatchVideoPannel");
    EXPECT_TRUE(GlobalConstant::isPause);
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_FALSE(hud.activeSelf());
    store.BtnClick("btnCancel");
    EXPECT_FALSE(GlobalConstant::isPause);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_TRUE(hud.activeSelf());
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(VideoStore, ClosedAfterOpeningFromTheGunStoreReturnsThereLeavingThePauseAlone) {
    step();
    // Set by hand in place of opening from the gun store; this flag alone decides where cancel
    // leads.
    GlobalConstant::isGunStor = true;
    GlobalConstant::isPause = false;
    // Hidden beforehand, so a close that wrongly took the HUD route would show.
    hud.SetActive(false);
    store.BtnClick("btnCancel");
    EXPECT_TRUE(gunStore.activeSelf());
    EXPECT_FALSE(hud.activeSelf());
    EXPECT_FALSE(GlobalConstant::isGunStor);
    EXPECT_FALSE(GlobalConstant::isPause);
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(VideoStore, StartShowsEachOfferAndClearsTheReturnToTheGunStore) {
    auto& reward = label("Reward0");
    // One label for four offers: Start has to manage with a list shorter than the offers.
    store.rewardText = {&reward};
    GlobalConstant::isGunStor = true;
    Data::Instance().SetCoins(42);
    step();
    // Rewards carry a dollar sign, while the balance below is the bare number.
    EXPECT_EQ(reward.text, "$500");
    EXPECT_EQ(store.money->text, "42");
    EXPECT_FALSE(GlobalConstant::isGunStor);
}

}  // namespace
