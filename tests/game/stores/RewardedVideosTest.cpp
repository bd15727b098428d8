// The screens' rewarded videos through the advert manager: paid only once the host reports
// the video watched to the end.
#include <gtest/gtest.h>

#include "game/state/Data.h"
#include "game/state/GlobalConstant.h"
#include "game/stores/GamePlayStore.h"
#include "game/stores/ObjectSelection.h"
#include "game/stores/WatchVideoStore.h"
#include "platform/core/Application.h"
#include "tests/support/AdvertManagerFixture.h"
#include "tests/support/GameFixture.h"

using game::Data;
using game::GlobalConstant;

namespace {

// Gives the world an advert manager for the screens' video requests. A test then decides how the
// video ends, with closeEarly or watchToTheEnd, and checks that only the second one pays.
class RewardedVideos : public testing_support::GameFixture {
  protected:
    testing_support::AdvertManagerFixture adverts{world};
};

TEST_F(RewardedVideos, CharacterSelectionPaysFiftyCoinsAndClosesItsErrorPanel) {
    auto& selection = world.CreateGameObject("Selection").AddComponent<game::ObjectSelection>();
    auto& errorPanel = world.CreateGameObject("errorPannel");
    // Left active on purpose, so that the payout has a panel to close.
    selection.errorPannel = &errorPanel;
    step();
    selection.BtnWatchVideo();
    // A video closed early pays nothing and leaves the error panel open. The full watch is then
    // reported without a second click.
    adverts.closeEarly();
    EXPECT_EQ(Data::Instance().GetCoins(), 0);
    EXPECT_TRUE(errorPanel.activeSelf());
    adverts.watchToTheEnd();
    EXPECT_EQ(Data::Instance().GetCoins(), 50);
    // Code 5 selects the fifty-coin payout and remains set after it has paid.
    EXPECT_EQ(GlobalConstant::watchVideo, 5);
    EXPECT_FALSE(errorPanel.activeSelf());
}

TEST_F(RewardedVideos, TheInGameShopVideoPaysFiftyCoins) {
    auto& shop = world.CreateGameObject("Shop").AddComponent<game::GamePlayStore>();
    step();
    shop.BtnClick("btnWatchVideo");
    // The click only requests the video, so no coins may arrive yet.
    EXPECT_EQ(Data::Instance().GetCoins(), 0);
    adverts.watchToTheEnd();
    EXPECT_EQ(Data::Instance().GetCoins(), 50);
}

TEST_F(RewardedVideos, AnOfferCountsOnlyWithANetworkWhenTheVideoEnds) {
    auto& app = world.services().emplace<platform::Application>();
    auto& store = world.CreateGameObject("VideoStore").AddComponent<game::WatchVideoStore>();
    auto& errorPanel = world.CreateGameObject("erroPanel");
    errorPanel.SetActive(false);
    store.erroPanel = &errorPanel;
    // Two videos for every offer, so one success leaves its counter at 1 instead of paying and
    // returning to 0.
    store.numberOfvideo = {2, 2, 2, 2};
    store.reward = {100, 100, 100, 100};
    step();
    // The button name picks the offer, and it must be spelled just so to reach the second one.
    store.BtnClick("watc2");
    // The network drops after the request but before the video ends, which shows that the check is
    // made at the end.
    app.internetReachable = false;
    adverts.watchToTheEnd();
    EXPECT_TRUE(errorPanel.activeSelf());
    EXPECT_EQ(Data::Instance().GetWatchVideo2(), 0);
    app.internetReachable = true;
    adverts.watchToTheEnd();
    EXPECT_EQ(Data::Instance().GetWatchVideo2(), 1);
    EXPECT_EQ(GlobalConstant::watchVideo, 2);
}

}  // namespace
