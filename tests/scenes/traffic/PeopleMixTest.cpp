/*
 * Checks how the table of people is read from JSON: the shipped file, a file with faulty entries,
 * and input that gives no usable table. Each test loads a table, then looks at both the returned
 * values and the log, because a fault is reported there while the load still returns a mix. The
 * log is shared by the whole process, so the fixture empties it before each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "scenes/traffic/PeopleMix.h"

namespace {

namespace fs = std::filesystem;

class PeopleMixFile : public ::testing::Test {
  protected:
    PeopleMixFile() { platform::Log::clear(); }
    // Removing a path that was never written is no error, so tests that don't call load need no
    // special case.
    ~PeopleMixFile() override { fs::remove(file); }

    scenes::PeopleMix load(const std::string& text) {
        // The stream is a temporary, closed at the end of this statement; the text is therefore on
        // disk before the loader opens the file.
        std::ofstream(file) << text;
        return scenes::loadPeopleMix(file);
    }

    // A file of each case's own: CTest runs the cases of this program side by side.
    const fs::path file =
        fs::temp_directory_path() /
        ("kc-people-mix-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(getpid()) + ".json");
};

TEST_F(PeopleMixFile, TheShippedTableLoadsCleanly) {
    const scenes::PeopleMix mix =
        scenes::loadPeopleMix(fs::path(KC_SOURCE_DIR) / "assets/people.json");
    EXPECT_EQ(platform::Log::countContaining("People mix"), 0u);
    EXPECT_GT(mix.fighterShare + mix.runnerShare, mix.shooterShare + mix.policeShare);
    EXPECT_GT(mix.shooterStoppingDistance, mix.fightRange);
}

TEST_F(PeopleMixFile, BadValuesAreLoggedAndKeepTheirDefaults) {
    const scenes::PeopleMix defaults;
    // Two keys hold good values, so the test also shows that faults beside them don't discard the
    // rest: runnerShare becomes 5 while maxPedestrians, at 1000, falls back.
    const scenes::PeopleMix mix = load(R"({
        "_note": "comments are skipped",
        "runnerShare": 5,
        "maxPedestrians": 1000,
        "walkSpeed": "fast",
        "placedNearStart": 2.5,
        "alarmRadius": 45,
        "crowd": 3
    })");
    EXPECT_FLOAT_EQ(mix.runnerShare, 5.0f);
    EXPECT_FLOAT_EQ(mix.alarmRadius, 45.0f);
    EXPECT_EQ(mix.maxPedestrians, defaults.maxPedestrians);
    EXPECT_FLOAT_EQ(mix.walkSpeed, defaults.walkSpeed);
    EXPECT_EQ(mix.placedNearStart, defaults.placedNearStart);
    EXPECT_TRUE(platform::Log::contains("'maxPedestrians' = 1000"));
    EXPECT_TRUE(platform::Log::contains("'walkSpeed' must be a number"));
    EXPECT_TRUE(platform::Log::contains("'placedNearStart' must be a whole number"));
    EXPECT_TRUE(platform::Log::contains("unknown key 'crowd'"));
    EXPECT_FALSE(platform::Log::contains("_note"));
}

TEST_F(PeopleMixFile, NoSharesAtAllOrNoReadableFileGiveTheDefaults) {
    const scenes::PeopleMix defaults;
    const scenes::PeopleMix none =
        load(R"({"fighterShare": 0, "runnerShare": 0, "shooterShare": 0, "policeShare": 0})");
    EXPECT_FLOAT_EQ(none.fighterShare, defaults.fighterShare);
    EXPECT_TRUE(platform::Log::contains("every role's share is 0"));
    // Opening the stream again truncates the file, so nothing of the earlier table remains. The
    // log does keep its earlier lines, which is why each check looks for a different message.
    const scenes::PeopleMix broken = load("{ not json");
    EXPECT_FLOAT_EQ(broken.policeShare, defaults.policeShare);
    EXPECT_TRUE(platform::Log::contains("is not a JSON object"));
    const scenes::PeopleMix missing = scenes::loadPeopleMix(file.string() + ".absent");
    EXPECT_EQ(missing.parkWalkers, defaults.parkWalkers);
    EXPECT_TRUE(platform::Log::contains("cannot be read"));
}

}  // namespace
