/*
 * Runs two kinds of promotion panel in a stepped world: a badge that moves on to another game
 * every fifteen seconds, and end-screen tiles that choose their game from a running count. Both
 * take links and pictures from the saved preferences and use entry seven in place of an entry that
 * is this game. The badge's position and the tile count are static and carry over between panels
 * and screens, so the fixture resets them. Panels need a few frames after creation to start and to
 * receive their picture.
 */
#include <gtest/gtest.h>

#include "game/ads/AdsIds.h"
#include "game/ads/MoreGamesForEnd.h"
#include "game/ads/MoreGamesForMenu.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/net/LinkOpener.h"
#include "platform/net/WebRequests.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "tests/support/WorldFixture.h"

namespace {

using game::MoreGamesForEnd;
using game::MoreGamesForMenu;
using platform::PlayerPrefs;

const std::string kThisGame = "https://play.google.com/store/apps/details?id=city.kestrel.game";

// A stored promotion list whose game 3 is this game, pictures from the shipped assets, and
// a link opener that only records.
class PromotionPanelsTest : public testing_support::WorldFixture {
  protected:
    PromotionPanelsTest()
        : opener(
              platform::net::LinkOpener::install(world, platform::net::LinkOpener::Mode::LogOnly)) {
        // Picture addresses in the preferences, such as promotion/game1.png, are relative to this
        // folder.
        platform::net::WebRequests::install(world, KC_SOURCE_ASSETS);
        // Publishes this game's own store address, the same text as kThisGame, which entry 3 below
        // carries.
        world.CreateGameObject("AdsIds").AddComponent<game::AdsIds>();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("CanshowCustomPopup", "YES");
        for (int n = 1; n <= 7; ++n) {
            PlayerPrefs::SetString(
                "Game" + std::to_string(n) + "Url",
                n == 3 ? kThisGame : "market://details?id=g" + std::to_string(n));
            PlayerPrefs::SetString("Image" + std::to_string(n) + "Url",
                                   "promotion/game" + std::to_string(n) + ".png");
        }
        MoreGamesForMenu::currentIcon = 0;
        MoreGamesForEnd::number = 0;
        world.scenes().add("End", [this](platform::World& w) { buildEndScreen(w); });
    }
    ~PromotionPanelsTest() override { PlayerPrefs::DeleteAll(); }

    MoreGamesForMenu& addBadge() {
        auto& object = world.CreateGameObject("Badge");
        object.AddComponent<platform::ui::Image>();
        return object.AddComponent<MoreGamesForMenu>();
    }
    // Loads an end screen with tiles set to `numbers` and lets it start.
    std::vector<MoreGamesForEnd*> addTiles(std::vector<int> numbers) {
        // Set before the load because buildEndScreen reads the numbers while the scene is being
        // built. The old pointers are dropped since they belong to the previous screen.
        tileNumbers = std::move(numbers);
        tiles.clear();
        world.LoadSceneImmediately("End");
        step(3);
        return tiles;
    }
    void buildEndScreen(platform::World& w) {
        for (int n : tileNumbers) {
            auto& object = w.CreateGameObject("Tile" + std::to_string(n));
            object.AddComponent<platform::ui::Image>();
            auto& tile = object.AddComponent<MoreGamesForEnd>();
            // Set before the first step, because a tile may change its own number when it starts.
            tile.itemNumber = n;
            tiles.push_back(&tile);
        }
    }
    // The empty check comes first because back() needs at least one element.
    std::string lastOpened() const { return opener.opened().empty() ? "" : opener.opened().back(); }
    static std::string storePage(const std::string& id) {
        return "https://play.google.com/store/apps/details?id=" + id;
    }

    platform::net::LinkOpener& opener;
    std::vector<int> tileNumbers;
    std::vector<MoreGamesForEnd*> tiles;
};

TEST_F(PromotionPanelsTest, TheBadgeTurnsThroughGamesOneToSixAndOpensTheOneShown) {
    auto& badge = addBadge();
    step(3);
    EXPECT_EQ(MoreGamesForMenu::currentIcon, 1);
    ASSERT_TRUE(badge.render);
    // The width is only known once the picture has been loaded.
    EXPECT_EQ(badge.render->sprite.size.x, 192.0f) << "the picture arrived";
    badge.ImageClicked();
    EXPECT_EQ(lastOpened(), storePage("g1"));
    EXPECT_TRUE(logged("Image Clicked"));
    // Slightly more than one interval, so that each 15 s step below ends just after a change. Four
    // steps go from 2 to 6, and the fifth wraps round to 1.
    stepSeconds(15.05);
    EXPECT_EQ(MoreGamesForMenu::currentIcon, 2);
    for (int i = 0; i < 4; ++i) {
        stepSeconds(15.0);
    }
    EXPECT_EQ(MoreGamesForMenu::currentIcon, 6);
    stepSeconds(15.0);
    EXPECT_EQ(MoreGamesForMenu::currentIcon, 1);
    badge.ImageClicked();
    EXPECT_EQ(lastOpened(), storePage("g1")) << "after slot 6 comes game 1";
}

TEST_F(PromotionPanelsTest, TheSlotOfThisGameShowsAndOpensEntrySeven) {
    // Starting advances the counter by one, so 2 puts the badge on slot 3, which is this game. The
    // counter stays at 3; only the picture and the link come from entry 7.
    MoreGamesForMenu::currentIcon = 2;
    auto& badge = addBadge();
    step(3);
    EXPECT_EQ(MoreGamesForMenu::currentIcon, 3);
    EXPECT_TRUE(badge.same);
    EXPECT_TRUE(logged("Caught Same"));
    EXPECT_TRUE(logged("Get Image 7"));
    badge.ImageClicked();
    EXPECT_EQ(lastOpened(), storePage("g7"));
}

TEST_F(PromotionPanelsTest, EndTilesTakeTheirNumberOnOddCountsAndThreeMoreOnEvenOnes) {
    // Every tile adds one to the static count, and all are counted before any tile picks its game.
    // Three tiles give 3, which is odd, so the numbers stay. The next screen gives 6, which is
    // even, so 1 becomes 4 and 3 becomes 6. The third gives 9 and the numbers stay again.
    auto first = addTiles({1, 2, 3});
    EXPECT_EQ(first[0]->itemNumber, 1);
    EXPECT_EQ(first[2]->itemNumber, 3);
    EXPECT_TRUE(first[2]->same) << "game 3 is this game";
    first[2]->ImageClicked();
    EXPECT_EQ(lastOpened(), storePage("g7"));
    auto second = addTiles({1, 2, 3});
    EXPECT_EQ(second[0]->itemNumber, 4);
    EXPECT_EQ(second[2]->itemNumber, 6);
    second[1]->ImageClicked();
    EXPECT_EQ(lastOpened(), storePage("g5"));
    auto third = addTiles({1, 2, 3});
    EXPECT_EQ(third[1]->itemNumber, 2);
}

TEST_F(PromotionPanelsTest, TwoTilesAlwaysShowGamesFourAndFive) {
    // Two tiles per screen make the count 2, 4 and 6. It is even each time, so 1 and 2 always
    // become 4 and 5.
    for (int screen = 0; screen < 3; ++screen) {
        auto tiles = addTiles({1, 2});
        EXPECT_EQ(tiles[0]->itemNumber, 4);
        EXPECT_EQ(tiles[1]->itemNumber, 5);
    }
}

TEST_F(PromotionPanelsTest, PanelsHideUnlessThePromotionSwitchIsExactlyYes) {
    // The comparison is case-sensitive, so lower case counts as off.
    PlayerPrefs::SetString("CanshowCustomPopup", "yes");
    auto& badge = addBadge();
    step();
    EXPECT_FALSE(badge.gameObject().activeSelf());
    auto tiles = addTiles({1});
    EXPECT_FALSE(tiles[0]->gameObject().activeSelf());
    EXPECT_EQ(MoreGamesForEnd::number, 1) << "a hidden tile still counts";
    // Unlike a hidden tile, a hidden badge leaves its static counter alone.
    EXPECT_EQ(MoreGamesForMenu::currentIcon, 0);
}

TEST_F(PromotionPanelsTest, ABrokenPictureIsLoggedAndTheImageKeepsWhatItShowed) {
    // A file in the assets folder that is not a picture, so the refusal comes from its content.
    PlayerPrefs::SetString("Image1Url", "ads.json");
    PlayerPrefs::SetString("Image2Url", "ftp://example.org/x.png");
    auto& badge = addBadge();
    step(3);
    // No picture had been shown before, so keeping the old one means the sprite is still unset.
    EXPECT_FALSE(badge.render->sprite.isSet());
    EXPECT_TRUE(logged("Promotion picture ads.json refused: not a PNG picture"));
    badge.Cross();
    EXPECT_FALSE(badge.gameObject().activeSelf());
}

}  // namespace
