/*
 * Checks how a gun table is read from JSON: the shipped file matches the built-in guns, a changed
 * value reaches its own gun, and a bad value is logged and replaced by the default. The fixture
 * writes JSON text to a temporary file and hands its path to the loader; tests then compare the
 * returned table with a default-constructed one and search the log. The log outlives a single
 * load, so it is cleared where old lines could satisfy or spoil a check.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "scenes/gameplay/GunTableFile.h"

namespace {

namespace fs = std::filesystem;
using game::GunTable;

class GunTableFile : public ::testing::Test {
  protected:
    // The log is static state shared by the tests of a process, so lines from an earlier test must
    // go before this one counts or searches them.
    GunTableFile() { platform::Log::clear(); }
    ~GunTableFile() override { fs::remove(file); }

    // Opening the stream truncates the file, so a test may call this repeatedly and the loader
    // sees just the latest text. The stream is a temporary that closes at the end of its
    // statement, which flushes the text before it is read back.
    GunTable load(const std::string& text) {
        std::ofstream(file) << text;
        return scenes::loadGunTable(file);
    }

    // A file of each case's own: CTest runs the cases of this program side by side.
    const fs::path file =
        fs::temp_directory_path() /
        ("kc-gun-table-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(getpid()) + ".json");
};

TEST_F(GunTableFile, TheShippedTableLoadsCleanlyAndHoldsTheBuiltInGuns) {
    const GunTable shipped = scenes::loadGunTable(fs::path(KC_SOURCE_DIR) / "assets/guns.json");
    // A rejected value falls back to the built-in one and would pass the comparisons below, so a
    // silent log is what shows that the shipped values were really accepted.
    EXPECT_EQ(platform::Log::countContaining("Gun table"), 0u);
    const GunTable builtIn;
    for (std::size_t k = 0; k < builtIn.player.size(); ++k) {
        SCOPED_TRACE(builtIn.player[k].name);
        EXPECT_FLOAT_EQ(shipped.player[k].fireRate, builtIn.player[k].fireRate);
        EXPECT_FLOAT_EQ(shipped.player[k].spread, builtIn.player[k].spread);
        EXPECT_EQ(shipped.player[k].pellets, builtIn.player[k].pellets);
        EXPECT_EQ(shipped.player[k].magazine, builtIn.player[k].magazine);
        EXPECT_FLOAT_EQ(shipped.player[k].reloadTime, builtIn.player[k].reloadTime);
        EXPECT_FLOAT_EQ(shipped.player[k].force, builtIn.player[k].force);
        EXPECT_EQ(shipped.player[k].sound, builtIn.player[k].sound);
        EXPECT_FLOAT_EQ(shipped.player[k].pitch, builtIn.player[k].pitch);
        EXPECT_FLOAT_EQ(shipped.player[k].volume, builtIn.player[k].volume);
    }
    EXPECT_FLOAT_EQ(shipped.character.fireRate, builtIn.character.fireRate);
    EXPECT_EQ(shipped.character.magazine, builtIn.character.magazine);
    EXPECT_FLOAT_EQ(shipped.character.volume, builtIn.character.volume);
}

TEST_F(GunTableFile, AChangedValueReachesOnlyItsGun) {
    // The SniperRifle entry lands in player[4] and "characters" in table.character. The fire rate
    // left out of the rifle's entry keeps its default, and the first gun's magazine is untouched.
    const GunTable table = load(
        R"({"SniperRifle": {"magazine": 8, "sound": "gun_pistol.wav"}, "characters": {"fireRate": 1}})");
    EXPECT_EQ(platform::Log::countContaining("Gun table"), 0u);
    EXPECT_EQ(table.player[4].magazine, 8);
    EXPECT_EQ(table.player[4].sound, "gun_pistol.wav");
    EXPECT_FLOAT_EQ(table.player[4].fireRate, game::kPlayerGuns[4].fireRate);
    EXPECT_EQ(table.player[0].magazine, game::kPlayerGuns[0].magazine);
    EXPECT_FLOAT_EQ(table.character.fireRate, 1.0f);
}

// Text for failure messages. The empty check comes first because back() on an empty list is
// undefined.
std::string lastLine() {
    return platform::Log::lines().empty() ? "" : platform::Log::lines().back().text;
}

// One faulty document, the log fragment it must produce and the reader for the value that must
// stay at its default. Returning text lets one table hold cases for floats, counts and sound
// names.
struct BadGunValue {
    const char* name;
    const char* text;  // the fault stands on line 3
    const char* logged;
    std::function<std::string(const GunTable&)> value;  // shown as text, to compare
};

TEST_F(GunTableFile, BadValuesNameFileKeyLineAndTheValueTheyKeep) {
    const auto sniperRate = [](const GunTable& t) { return std::to_string(t.player[4].fireRate); };
    const BadGunValue cases[] = {
        {"out of range", "{\"SniperRifle\": {\n  \"magazine\": 7,\n  \"fireRate\": 0.001\n}}",
         ":3: 'SniperRifle.fireRate' = 0.001000 is outside 0.020000 to 5.000000; using 0.600000",
         sniperRate},
        {"wrong type", "{\"SniperRifle\": {\n  \"magazine\": 7,\n  \"fireRate\": \"fast\"\n}}",
         ":3: 'SniperRifle.fireRate' must be a number; using 0.6", sniperRate},
        {"fraction for a count",
         "{\"SniperRifle\": {\n  \"magazine\": 7,\n  \"fireRate\": 0.5, \"pellets\": 1.5\n}}",
         ":3: 'SniperRifle.pellets' must be a whole number; using 1",
         [](const GunTable& t) { return std::to_string(t.player[4].pellets); }},
        {"sound outside the sound folder",
         "{\"SniperRifle\": {\n  \"magazine\": 7,\n  \"sound\": \"../../secret.wav\"\n}}",
         ":3: 'SniperRifle.sound' must be a .wav file name of the sound folder; using "
         "gun_rifle.wav",
         [](const GunTable& t) { return t.player[4].sound; }},
        {"unknown key", "{\"SniperRifle\": {\n  \"magazine\": 7,\n  \"zoom\": 4\n}}",
         ":3: unknown key 'SniperRifle.zoom' is ignored", sniperRate},
        {"a gun that is not an object",
         "{\"SniperRifle\": {\"magazine\": 7},\n\n\"characters\": 3}",
         ":3: 'characters' must be an object; keeping the built-in values",
         [](const GunTable& t) { return std::to_string(t.character.magazine); }},
        {"unknown gun", "{\"SniperRifle\": {\"magazine\": 7},\n\n\"Bazooka\": {}}",
         ":3: unknown gun 'Bazooka' is ignored", sniperRate},
    };
    const GunTable builtIn;
    for (const BadGunValue& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Log::clear();
        const GunTable table = load(c.text);
        // The message starts with the file's path, so the full expected text reads like "<path>:3:
        // 'SniperRifle.fireRate' ...".
        EXPECT_TRUE(platform::Log::contains(file.string() + c.logged)) << lastLine();
        EXPECT_EQ(c.value(table), c.value(builtIn));
        // One fault must not discard the rest of the document: the magazine of 7 stands before the
        // fault in every case.
        EXPECT_EQ(table.player[4].magazine, 7) << "the good value beside it is read";
    }
}

TEST_F(GunTableFile, AMissingOrBrokenFileGivesTheBuiltInGuns) {
    // The text ends in the middle of an object, so parsing fails as a whole and no gun can be
    // taken from it.
    EXPECT_EQ(load("{ \"Pistol\": ").player[0].magazine, game::kPlayerGuns[0].magazine);
    EXPECT_TRUE(platform::Log::contains("is not a JSON object; using the built-in values"));
    // Nothing creates a file with this suffix, so the load takes the unreadable-file path, which
    // logs a different message from the broken JSON above.
    const GunTable missing = scenes::loadGunTable(file.string() + ".absent");
    EXPECT_EQ(missing.player[2].magazine, game::kPlayerGuns[2].magazine);
    EXPECT_TRUE(platform::Log::contains("cannot be read; using the built-in values"));
}

}  // namespace
