/*
 * Checks the path of the traffic settings from JSON text through the loader to the kit's vehicles
 * and spawner. The tests load a table, pass it to the two apply functions, and compare the fields
 * they set with a default-constructed object or with the number in the text. Faulty tables are
 * checked by the log line they cause and by the value that remains. The log is process-wide, so it
 * is cleared before each test and again between the cases of the table-driven one.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/kits/traffic/TrafficSpawner.h"
#include "platform/kits/traffic/TrafficVehicle.h"
#include "scenes/traffic/TrafficTuning.h"

namespace {

namespace fs = std::filesystem;
using scenes::TrafficTuning;

class TrafficTuningFile : public ::testing::Test {
  protected:
    TrafficTuningFile() { platform::Log::clear(); }
    ~TrafficTuningFile() override { fs::remove(file); }

    TrafficTuning load(const std::string& text) {
        // Each call replaces the file's whole content, and the temporary stream closes before the
        // loader reads, so one test can load several texts in turn.
        std::ofstream(file) << text;
        return scenes::loadTrafficTuning(file);
    }

    // A file of each case's own: CTest runs the cases of this program side by side.
    const fs::path file =
        fs::temp_directory_path() /
        ("kc-traffic-tuning-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(getpid()) + ".json");
};

TEST_F(TrafficTuningFile, TheShippedTableLoadsCleanlyAndDrivesAsTheKitDoes) {
    const TrafficTuning shipped =
        scenes::loadTrafficTuning(fs::path(KC_SOURCE_DIR) / "assets/traffic.json");
    EXPECT_EQ(platform::Log::countContaining("Traffic tuning"), 0u);
    // The shipped values are the kit's own, so the traffic drives as it did before the table.
    platform::TrafficVehicle kit;
    // The other vehicle is left as constructed and serves as the reference, so a changed kit
    // default fails this test until the shipped table follows it.
    platform::TrafficVehicle tuned;
    scenes::applyTrafficDriving(shipped, tuned);
    EXPECT_FLOAT_EQ(tuned.maxSpeed, kit.maxSpeed);
    EXPECT_FLOAT_EQ(tuned.crossingSpeed, kit.crossingSpeed);
    EXPECT_FLOAT_EQ(tuned.stopGap, kit.stopGap);
    EXPECT_FLOAT_EQ(tuned.patience, kit.patience);
    platform::TrafficSpawner kitSpawner;
    platform::TrafficSpawner tunedSpawner;
    scenes::applyTrafficSpawning(shipped, tunedSpawner);
    EXPECT_FLOAT_EQ(tunedSpawner.spawnMinDistance, kitSpawner.spawnMinDistance);
    EXPECT_FLOAT_EQ(tunedSpawner.removeDistance, kitSpawner.removeDistance);
    EXPECT_EQ(tunedSpawner.spawnsPerPass, kitSpawner.spawnsPerPass);
    EXPECT_EQ(shipped.maxVehicles, 20);
}

TEST_F(TrafficTuningFile, AChangedSpeedReachesEveryVehicle) {
    // Both values must lie within the loader's limits, or they would be replaced and logged. The
    // keys differ from the kit's names in part: cruisingSpeed ends up in maxSpeed.
    const TrafficTuning tuning = load(R"({"cruisingSpeed": 14, "spawnMaxDistance": 170})");
    EXPECT_EQ(platform::Log::countContaining("Traffic tuning"), 0u);
    platform::TrafficVehicle vehicle;
    scenes::applyTrafficDriving(tuning, vehicle);
    EXPECT_FLOAT_EQ(vehicle.maxSpeed, 14.0f);
    platform::TrafficSpawner spawner;
    scenes::applyTrafficSpawning(tuning, spawner);
    EXPECT_FLOAT_EQ(spawner.spawnMaxDistance, 170.0f);
}

// Gives a failed check the latest log text to print; the empty test is needed because back() on an
// empty list is undefined.
std::string lastLine() {
    return platform::Log::lines().empty() ? "" : platform::Log::lines().back().text;
}

// One faulty table with the message it must cause and the setting to compare with its default.
struct BadTrafficValue {
    const char* name;
    const char* text;  // the fault stands on line 3
    const char* logged;
    // Returns float for every setting so that one table can hold them all; the count maxVehicles
    // is cast, and 20 is exact as a float.
    std::function<float(const TrafficTuning&)> value;
};

TEST_F(TrafficTuningFile, BadValuesNameFileKeyLineAndTheDefaultTheyKeep) {
    // Each expected message starts with a colon because the file's path is put in front of it
    // below. In the crossing case 8 is compared with the 6 given beside it, and both speeds go
    // back to their defaults, 4.5 and 11.
    const BadTrafficValue cases[] = {
        {"out of range", "{\n  \"acceleration\": 2,\n  \"cruisingSpeed\": 90\n}",
         ":3: 'cruisingSpeed' = 90.000000 is outside 2.000000 to 30.000000; using 11.000000",
         [](const TrafficTuning& t) { return t.cruisingSpeed; }},
        {"wrong type", "{\n  \"acceleration\": 2,\n  \"stopGap\": \"wide\"\n}",
         ":3: 'stopGap' must be a number; using 2.5",
         [](const TrafficTuning& t) { return t.stopGap; }},
        {"fraction for a count", "{\n  \"acceleration\": 2,\n  \"maxVehicles\": 12.5\n}",
         ":3: 'maxVehicles' must be a whole number; using 20",
         [](const TrafficTuning& t) { return static_cast<float>(t.maxVehicles); }},
        {"crossing faster than cruising",
         "{\n  \"acceleration\": 2,\n  \"crossingSpeed\": 8, \"cruisingSpeed\": 6\n}",
         ":3: 'crossingSpeed' is above 'cruisingSpeed'; using 4.5 and 11",
         [](const TrafficTuning& t) { return t.crossingSpeed; }},
        {"spawning ring inside out", "{\n  \"acceleration\": 2,\n  \"spawnMinDistance\": 160\n}",
         ":3: the spawning ring must keep",
         [](const TrafficTuning& t) { return t.spawnMinDistance; }},
        {"unknown key", "{\n  \"acceleration\": 2,\n  \"lanes\": 3\n}", ":3: unknown key 'lanes'",
         [](const TrafficTuning& t) { return t.cruisingSpeed; }},
    };
    const TrafficTuning defaults;
    for (const BadTrafficValue& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a message left by an earlier case could satisfy the check of a later one.
        platform::Log::clear();
        const TrafficTuning tuning = load(c.text);
        EXPECT_TRUE(platform::Log::contains(file.string() + c.logged)) << lastLine();
        // The same reader runs on both tables. For a maxVehicles of 12.5 it must give 20 on each
        // side, not 12 or 13.
        EXPECT_FLOAT_EQ(c.value(tuning), c.value(defaults));
        EXPECT_FLOAT_EQ(tuning.acceleration, 2.0f) << "the good value beside it is read";
    }
}

TEST_F(TrafficTuningFile, AMissingOrBrokenFileGivesTheDefaults) {
    const TrafficTuning defaults;
    // This text breaks off before the value, so it can't be parsed at all.
    EXPECT_FLOAT_EQ(load("{ \"cruisingSpeed\": ").cruisingSpeed, defaults.cruisingSpeed);
    EXPECT_TRUE(platform::Log::contains("is not a JSON object; using the built-in values"));
    // Valid JSON, but an array at the top, so there are no keys to look up and the defaults must
    // stand.
    EXPECT_FLOAT_EQ(load("[11]").cruisingSpeed, defaults.cruisingSpeed);
    // Nothing creates a file with this suffix, so the load fails at opening, not at parsing, and
    // has a message of its own.
    const TrafficTuning missing = scenes::loadTrafficTuning(file.string() + ".absent");
    EXPECT_EQ(missing.maxVehicles, defaults.maxVehicles);
    EXPECT_TRUE(platform::Log::contains("cannot be read; using the built-in values"));
}

}  // namespace
