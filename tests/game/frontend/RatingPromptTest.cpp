/*
 * Sets the saved preferences and game data a rating prompt depends on, calls its methods directly,
 * and reads back the panel, the opened links and the stored values. The link opener runs in
 * log-only mode, so a test can count the links afterwards.
 */
#include <gtest/gtest.h>

#include "game/frontend/RatingPrompt.h"
#include "game/state/Data.h"
#include "platform/net/LinkOpener.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/GameFixture.h"

namespace {

using game::RatingPrompt;
using platform::PlayerPrefs;

class Rating : public testing_support::GameFixture {
  protected:
    // The panel starts hidden, so a visible panel later is the prompt's doing.
    Rating() {
        prompt.panel = &panel;
        prompt.link = "market://details?id=com.kestrelcity.game";
        panel.SetActive(false);
    }

    platform::net::LinkOpener& opener =
        platform::net::LinkOpener::install(world, platform::net::LinkOpener::Mode::LogOnly);
    platform::GameObject& panel = world.CreateGameObject("RatingPanel");
    RatingPrompt& prompt = world.CreateGameObject("Prompt").AddComponent<RatingPrompt>();
};

TEST_F(Rating, ShowsOnlyUnderThePromotionSwitchToAReturningPlayer) {
    struct Case {
        const char* promotion;
        int firstRun;
        int rated;
        bool shown;
    };
    // Each row after the first spoils one condition: the switch in lower case, the switch empty,
    // no earlier run, or a rating already given.
    const Case cases[] = {{"YES", 1, 0, true},
                          {"yes", 1, 0, false},
                          {"", 1, 0, false},
                          {"YES", 0, 0, false},
                          {"YES", 1, 1, false}};
    for (const Case& c : cases) {
        PlayerPrefs::SetString(RatingPrompt::kSwitchKey, c.promotion);
        game::Data::Instance().SetFirstTimeRun(c.firstRun);
        PlayerPrefs::SetInt(RatingPrompt::kRatedKey, c.rated);
        // One prompt serves all rows, so a panel left open by the row before must be closed first.
        panel.SetActive(false);
        prompt.Start();
        EXPECT_EQ(panel.activeSelf(), c.shown) << c.promotion << c.firstRun << c.rated;
    }
}

TEST_F(Rating, RatingOpensTheStorePageRemembersItAndPaysTheBonusOnce) {
    PlayerPrefs::SetString(RatingPrompt::kSwitchKey, "YES");
    game::Data::Instance().SetCoins(70);
    step();
    prompt.Show();
    ASSERT_TRUE(panel.activeSelf());
    prompt.BtnClick("btnRateNow");
    // The second click opens the link again, hence two links, but the bonus stays at 1000 and does
    // not become 2000.
    prompt.BtnClick("btnRateNow");
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(opener.opened().size(), 2u);
    EXPECT_EQ(PlayerPrefs::GetInt(RatingPrompt::kRatedKey), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(RatingPrompt::kBonusKey), 1000);
    EXPECT_EQ(game::Data::Instance().GetCoins(), 70) << "the bonus counter is kept apart";
    prompt.Show();
    EXPECT_FALSE(panel.activeSelf()) << "a player who rated is not asked again";
}

}  // namespace
