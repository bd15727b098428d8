/*
 * Checks how loadFrontEndConfig turns JSON into a FrontEndConfig: one run on the shipped asset,
 * the others on small texts or on a path where no file is. A default-constructed FrontEndConfig
 * serves as the yardstick for the built-in values. Rejected input shows itself in two ways that
 * are tested together: a line in the shared log, and a field that still equals its default.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "scenes/frontend/FrontEndConfig.h"
#include "tests/support/WorldFixture.h"

namespace {

using scenes::FrontEndConfig;
using scenes::loadFrontEndConfig;

class FrontEndConfigFile : public testing_support::WorldFixture {
  protected:
    // The unnamed stream is destroyed at the end of its statement, which flushes and closes the
    // file before it is read. Opening it again truncates it, so one case can call this repeatedly
    // without old text remaining.
    FrontEndConfig load(const std::string& text) {
        std::ofstream(path) << text;
        return loadFrontEndConfig(path);
    }
    // A file of each case's own: CTest runs the cases of this program side by side.
    const std::string path = ::testing::TempDir() + "kc-frontend-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                             std::to_string(getpid()) + ".json";
};

TEST_F(FrontEndConfigFile, TheShippedFileKeepsEveryValueInRange) {
    const FrontEndConfig config = loadFrontEndConfig(KC_ASSETS "/frontend.json");
    EXPECT_FALSE(logged("Front-end config"));
    EXPECT_EQ(config.gunStoreItems.size(), 8u);
    EXPECT_EQ(config.characterPrices.front(), 0);
}

TEST_F(FrontEndConfigFile, ReadsTheAuthorsValues) {
    const FrontEndConfig config = load(R"({
        "startupDelay": 1, "characterPrices": [0, 10, 20],
        "videoOffers": [{"videos": 3, "reward": 500}, {"videos": 1, "reward": 1},
                        {"videos": 1, "reward": 1}, {"videos": 1, "reward": 1}],
        "texts": {"title": "HARBOUR"}})");
    EXPECT_EQ(config.startupDelay, 1);
    EXPECT_EQ(config.characterPrices, (std::vector<int>{0, 10, 20}));
    EXPECT_EQ(config.videoOffers[0].videos, 3);
    EXPECT_EQ(config.videoOffers[0].reward, 500);
    EXPECT_EQ(config.text("title"), "HARBOUR");
}

// Each damaged value is logged and the built-in one kept; nothing else is lost.
TEST_F(FrontEndConfigFile, BadValuesAreLoggedAndKeepTheirDefaults) {
    const FrontEndConfig defaults;
    struct Case {
        const char* json;
        const char* logLine;
    };
    const Case cases[] = {
        {R"({"startupDelay": -4})", "'startupDelay' must be a whole number"},
        {R"({"startupDelay": "soon"})", "'startupDelay' must be a whole number"},
        {R"({"characterPrices": [0, -5]})", "'characterPrices' must list"},
        {R"({"ammoPacks": [{"price": 1, "ammo": 1}]})", "'ammoPacks' must be a list of 3"},
        {R"({"gunStoreItems": [1, 2, 3, 4, 5, 6, 7, 8]})", "must be an object"},
        {R"({"texts": {"title": 7}})", "text 'title' must be a string"},
        {R"({"texts": {"nonsense": "x"}})", "unknown text 'nonsense'"},
        {R"({"prices": {}})", "unknown key 'prices'"},
        {"[1, 2]", "is not a JSON object"},
        {"{ broken", "is not a JSON object"},
    };
    for (const Case& c : cases) {
        // Without this, the second startupDelay case would pass on the line the first one logged,
        // since both expect the same text.
        platform::Log::clear();
        const FrontEndConfig config = load(c.json);
        EXPECT_TRUE(logged(c.logLine)) << c.json;
        EXPECT_EQ(config.startupDelay, defaults.startupDelay) << c.json;
        EXPECT_EQ(config.characterPrices, defaults.characterPrices) << c.json;
        // Comparing sizes is enough here: the damaged list has one entry, so taking it over would
        // give 1 instead of the default 3.
        EXPECT_EQ(config.ammoPacks.size(), defaults.ammoPacks.size()) << c.json;
        EXPECT_EQ(config.gunStoreItems[2].price, defaults.gunStoreItems[2].price) << c.json;
        EXPECT_EQ(config.text("title"), defaults.text("title")) << c.json;
    }
}

TEST_F(FrontEndConfigFile, AMissingFileGivesTheBuiltInFrontEnd) {
    // No case writes a file with this suffix, so there is nothing to open.
    const FrontEndConfig config = loadFrontEndConfig(path + ".absent");
    EXPECT_TRUE(logged("cannot be read"));
    EXPECT_EQ(config.videoOffers[3].reward, FrontEndConfig().videoOffers[3].reward);
}

}  // namespace
