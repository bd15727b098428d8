/*
 * Follows the promotion list from property-list text to a table of keys and values, and from such
 * a table into the saved preferences. Parsing is all or nothing and gives either a table or an
 * error text. Storing goes key by key and can stop part-way.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/ads/GetSplashLink.h"
#include "game/ads/PromotionList.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using game::parsePromotionList;
using game::PromotionTable;

TEST(PromotionList, ReadsTheShippedListWithEverySlot) {
    // A file that did not open would leave the text empty, which parses as a valid empty list. The
    // checks on the contents would catch that, not the ASSERT.
    std::ifstream file(std::string(KC_SOURCE_ASSETS) + "/promotion/more-games.plist");
    std::stringstream text;
    text << file.rdbuf();
    const auto parse = parsePromotionList(text.str());
    ASSERT_TRUE(parse.table) << parse.error;
    EXPECT_EQ(parse.table->at("CanshowCustomPopup"), "YES");
    EXPECT_EQ(parse.table->at("Game7Url"), "market://details?id=city.kestrel.tower");
    EXPECT_EQ(parse.table->at("Image7Url"), "promotion/game7.png");
    // The switch plus a link and a picture for each of seven games: 1 + 2 × 7 = 15.
    EXPECT_EQ(parse.table->size(), 15u);
}

TEST(PromotionList, EdgeCasesOfKeysValuesAndTheDictionaryEnd) {
    struct Case {
        const char* what;
        const char* text;
        std::optional<PromotionTable> table;
    };
    // Values belong to keys by position. Surplus values are dropped, but a key left without one
    // refuses the whole list: with the true element, two keys face the single text value 1. An
    // empty value still counts as a value.
    const Case cases[] = {
        {"values are trimmed", "<dict><key> a </key>\n<string>\t1 </string>\n</dict>",
         PromotionTable{{"a", "1"}}},
        {"integers count as values",
         "<key>n</key><integer>7</integer><key>s</key><string>x</string>",
         PromotionTable{{"n", "7"}, {"s", "x"}}},
        {"the last value before </dict> is cut at the first </",
         "<key>a</key><string>b</string> tail </dict></plist>", PromotionTable{{"a", "b"}}},
        {"a piece starting with </ beside </dict> gives no value",
         "<key>a</key><string>b</string><string></string></dict>", PromotionTable{{"a", "b"}}},
        {"values beyond the keys are ignored", "<key>a</key><string>1</string><string>2</string>",
         PromotionTable{{"a", "1"}}},
        {"an empty value counts", "<key>a</key><string></string>", PromotionTable{{"a", ""}}},
        {"a key without a value refuses the list",
         "<key>a</key><string>1</string><key>b</key></dict>", std::nullopt},
        {"a repeated key refuses the list",
         "<key>a</key><string>1</string><key>a</key><string>2</string>", std::nullopt},
        {"a true element puts the lists out of step",
         "<key>f</key><true/><key>a</key><string>1</string>", std::nullopt},
        {"text before the first tag is ignored", "junk<key>a</key><string>1</string>",
         PromotionTable{{"a", "1"}}},
        {"nothing at all is an empty list", "", PromotionTable{}},
    };
    for (const Case& c : cases) {
        const auto parse = parsePromotionList(c.text);
        EXPECT_EQ(parse.table, c.table) << c.what;
        // An error text must be present exactly when no table is expected.
        EXPECT_EQ(parse.error.empty(), c.table.has_value()) << c.what;
    }
}

TEST(PromotionList, StoringStopsAtTheFirstMissingKeyAndKeepsWhatWasWritten) {
    platform::PlayerPrefs::DeleteAll();
    // Planted so that an untouched key can be told from one that was overwritten or cleared.
    platform::PlayerPrefs::SetString("Image2Url", "old");
    // Image2Url is missing, so storing ends there. Game2Url has already been written and stays,
    // the old Image2Url survives, and the entries for game 3 are not reached although the table
    // has them.
    game::GetSplashLink::Store({{"CanshowCustomPopup", "YES"},
                                {"Game1Url", "g1"},
                                {"Image1Url", "i1"},
                                {"Game2Url", "g2"},
                                {"Game3Url", "g3"},
                                {"Image3Url", "i3"}});
    EXPECT_EQ(platform::PlayerPrefs::GetString("CanshowCustomPopup"), "YES");
    EXPECT_EQ(platform::PlayerPrefs::GetString("Image1Url"), "i1");
    EXPECT_EQ(platform::PlayerPrefs::GetString("Game2Url"), "g2");
    EXPECT_EQ(platform::PlayerPrefs::GetString("Image2Url"), "old");
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("Game3Url"));
    platform::PlayerPrefs::DeleteAll();
}

}  // namespace
