/*
 * Checks how melee tuning is read from JSON: strike sizes are taken one by one, while lists of
 * sounds, kick variants and coins are accepted or refused whole. The fixture writes the text to a
 * temporary file and passes its path to the loader. Tests compare the result with a
 * default-constructed tuning, which holds the built-in values, and look in the log for the file,
 * line and key of a fault.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "scenes/gameplay/MeleeTableFile.h"

namespace {

namespace fs = std::filesystem;
using scenes::MeleeTuning;

// Compares field by field with non-fatal checks, so one run reports every size that differs.
void expectSameSizes(const scenes::StrikeSizes& a, const scenes::StrikeSizes& b) {
    EXPECT_FLOAT_EQ(a.fistRadius, b.fistRadius);
    EXPECT_FLOAT_EQ(a.fistReach, b.fistReach);
    EXPECT_FLOAT_EQ(a.footRadius, b.footRadius);
    EXPECT_FLOAT_EQ(a.toeReach, b.toeReach);
    EXPECT_FLOAT_EQ(a.toeDrop, b.toeDrop);
}

class MeleeTableFile : public ::testing::Test {
  protected:
    // Log lines left by an earlier test in the same process would otherwise be counted or matched
    // here.
    MeleeTableFile() { platform::Log::clear(); }
    ~MeleeTableFile() override { fs::remove(file); }

    // Replaces the file's content, since opening the stream truncates it, and closes the stream
    // before the loader opens the same path. Tests can therefore load several documents in turn.
    MeleeTuning load(const std::string& text) {
        std::ofstream(file) << text;
        return scenes::loadMeleeTuning(file);
    }

    // A file of each case's own: CTest runs the cases of this program side by side.
    const fs::path file =
        fs::temp_directory_path() /
        ("kc-melee-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(getpid()) + ".json");
};

TEST_F(MeleeTableFile, TheShippedTableLoadsCleanlyAndHoldsTheBuiltInValues) {
    const MeleeTuning shipped =
        scenes::loadMeleeTuning(fs::path(KC_SOURCE_DIR) / "assets/melee.json");
    // Refused values would be replaced by the built-in ones and still compare equal below, so the
    // absence of log lines is needed to prove the shipped file was accepted.
    EXPECT_EQ(platform::Log::countContaining("Melee tuning"), 0u);
    const MeleeTuning builtIn;
    EXPECT_EQ(shipped.punchSounds, builtIn.punchSounds);
    EXPECT_EQ(shipped.kickSounds, builtIn.kickSounds);
    EXPECT_EQ(shipped.kickVariants, builtIn.kickVariants);
    EXPECT_EQ(shipped.moneyPickupCoins, builtIn.moneyPickupCoins);
    expectSameSizes(shipped.hitSizes, builtIn.hitSizes);
}

TEST_F(MeleeTableFile, HitSizesAreReadAndABadOneKeepsItsDefaultWithItsLineNamed) {
    const MeleeTuning tuning = load(
        "{\n  \"hitSizes\": {\n    \"fistRadius\": 0.15,\n    \"toeReach\": 2,\n"
        "    \"footRadius\": \"big\"\n  }\n}");
    EXPECT_FLOAT_EQ(tuning.hitSizes.fistRadius, 0.15f);
    const scenes::StrikeSizes builtIn;
    EXPECT_FLOAT_EQ(tuning.hitSizes.toeReach, builtIn.toeReach);
    EXPECT_FLOAT_EQ(tuning.hitSizes.footRadius, builtIn.footRadius);
    EXPECT_TRUE(platform::Log::contains(file.string() + ":4: 'hitSizes.toeReach' = 2"));
    EXPECT_TRUE(platform::Log::contains("using 0.070000"));
    EXPECT_TRUE(platform::Log::contains(file.string() +
                                        ":5: 'hitSizes.footRadius' must be a number; using 0.1"));
    // Clears the lines of the first load so that the next match can come from the second one
    // alone.
    platform::Log::clear();
    EXPECT_FLOAT_EQ(load("{\"hitSizes\": 0.2}").hitSizes.fistRadius, builtIn.fistRadius);
    EXPECT_TRUE(platform::Log::contains("'hitSizes' must be an object"));
}

TEST_F(MeleeTableFile, ChangedListsAreReadWhole) {
    // A list in the file replaces the built-in list rather than being merged with it: a single
    // kick variant gives a list of length one.
    const MeleeTuning tuning = load(R"({"kickVariants": [1], "moneyPickupCoins": [5, 500]})");
    EXPECT_EQ(platform::Log::countContaining("Melee tuning"), 0u);
    EXPECT_EQ(tuning.kickVariants, std::vector<int>{1});
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(tuning.moneyPickupCoins, (std::vector<int>{5, 500}));
}

struct BadMeleeValue {
    const char* name;
    const char* text;  // the fault stands on line 3
    const char* logged;
};

TEST_F(MeleeTableFile, BadValuesNameFileKeyLineAndKeepTheBuiltInList) {
    const BadMeleeValue cases[] = {
        {"a variant that is no kick",
         "{\n  \"kickSounds\": [\"kick.wav\"],\n  \"kickVariants\": [0, 2]\n}",
         ":3: 'kickVariants' must be a list of 1 to 8 kick variants (0 or 1); keeping the "
         "built-in list"},
        {"an empty list", "{\n  \"kickSounds\": [\"kick.wav\"],\n  \"moneyPickupCoins\": []\n}",
         ":3: 'moneyPickupCoins' must be a list of 1 to 8 whole numbers from 0 to 10000"},
        {"a fraction of a coin",
         "{\n  \"kickSounds\": [\"kick.wav\"],\n  \"moneyPickupCoins\": [20.5]\n}",
         ":3: 'moneyPickupCoins' must be a list"},
        {"a number for a list", "{\n  \"kickSounds\": [\"kick.wav\"],\n  \"kickVariants\": 1\n}",
         ":3: 'kickVariants' must be a list"},
        {"a sound outside the sound folder",
         "{\n  \"kickSounds\": [\"kick.wav\"],\n  \"punchSounds\": [\"punch.wav\", "
         "\"/etc/passwd\"]\n}",
         ":3: 'punchSounds' must be a list of 1 to 8 .wav file names of the sound folder"},
        {"unknown key", "{\n  \"kickSounds\": [\"kick.wav\"],\n  \"hitPower\": 50\n}",
         ":3: unknown key 'hitPower' is ignored"},
    };
    const MeleeTuning builtIn;
    for (const BadMeleeValue& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Log::clear();
        const MeleeTuning tuning = load(c.text);
        EXPECT_TRUE(platform::Log::contains(file.string() + c.logged))
            << (platform::Log::lines().empty() ? "" : platform::Log::lines().back().text);
        // The lists are compared in every case, whichever one is faulty, so a fault that spilled
        // over into another list would show too.
        EXPECT_EQ(tuning.kickVariants, builtIn.kickVariants);
        EXPECT_EQ(tuning.moneyPickupCoins, builtIn.moneyPickupCoins);
        EXPECT_EQ(tuning.punchSounds, builtIn.punchSounds);
    }
}

TEST_F(MeleeTableFile, AMissingOrBrokenFileGivesTheBuiltInValues) {
    const MeleeTuning builtIn;
    // The array and object are never closed, so the document fails to parse and the built-in list
    // is returned.
    EXPECT_EQ(load("{ \"kickVariants\": [").kickVariants, builtIn.kickVariants);
    EXPECT_TRUE(platform::Log::contains("is not a JSON object; using the built-in values"));
    EXPECT_EQ(scenes::loadMeleeTuning(file.string() + ".absent").moneyPickupCoins,
              builtIn.moneyPickupCoins);
    EXPECT_TRUE(platform::Log::contains("cannot be read; using the built-in values"));
}

}  // namespace
