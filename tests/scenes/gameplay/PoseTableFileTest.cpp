/*
 * Checks how arm poses and posing rates are read from one JSON table. The first fixture writes
 * text to a temporary file and loads the poses; a second one derives from it, reusing the file and
 * its cleanup, and loads the rates instead. Tests compare the results with default-constructed
 * objects, which hold the built-in values, and search the log for the path, line and key of a
 * fault. Poses merge key by key with their defaults, and a bad rate is replaced without dropping
 * the table.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "scenes/gameplay/PoseTableFile.h"

namespace {

namespace fs = std::filesystem;
using scenes::ArmPose;
using scenes::ArmPoses;

class PoseTableFile : public ::testing::Test {
  protected:
    // The log is shared by the tests of a process; starting empty makes the zero counts and the
    // searches below refer to this test's loads.
    PoseTableFile() { platform::Log::clear(); }
    ~PoseTableFile() override { fs::remove(file); }

    // Truncates and rewrites the file, and closes the stream before loading, so the loader sees
    // the complete new text and nothing of an earlier document.
    ArmPoses load(const std::string& text) {
        std::ofstream(file) << text;
        return scenes::loadArmPoses(file);
    }

    // A file of each case's own: CTest runs the cases of this program side by side.
    const fs::path file =
        fs::temp_directory_path() /
        ("kc-poses-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(getpid()) + ".json");
};

// The head pitch is optional: two poses without one compare as equal, while one with and one
// without do not.
void expectSamePose(const ArmPose& a, const ArmPose& b) {
    EXPECT_EQ(a.upperArmR, b.upperArmR);
    EXPECT_EQ(a.lowerArmR, b.lowerArmR);
    EXPECT_EQ(a.upperArmL, b.upperArmL);
    EXPECT_EQ(a.lowerArmL, b.lowerArmL);
    EXPECT_EQ(a.headPitch, b.headPitch);
    EXPECT_EQ(a.headYaw, b.headYaw);
    EXPECT_FLOAT_EQ(a.leftArmBob, b.leftArmBob);
}

TEST_F(PoseTableFile, TheShippedTableLoadsCleanlyAndHoldsTheBuiltInPoses) {
    const ArmPoses shipped = scenes::loadArmPoses(fs::path(KC_SOURCE_DIR) / "assets/poses.json");
    // Needed beside the comparisons, because a refused value would fall back to the built-in one
    // and look the same.
    EXPECT_EQ(platform::Log::countContaining("Pose table"), 0u);
    const ArmPoses builtIn;
    expectSamePose(shipped.pistolAim, builtIn.pistolAim);
    expectSamePose(shipped.rifleAim, builtIn.rifleAim);
    expectSamePose(shipped.reload, builtIn.reload);
}

TEST_F(PoseTableFile, AChangedJointOrHeadReachesOnlyItsPose) {
    const ArmPoses poses =
        load(R"({"rifleAim": {"upperArmR": [-85, 0, 10], "headPitch": null, "headYaw": -4}})");
    EXPECT_EQ(platform::Log::countContaining("Pose table"), 0u);
    EXPECT_EQ(poses.rifleAim.upperArmR, platform::Vector3(-85.0f, 0.0f, 10.0f));
    // An explicit null removes the head pitch, which differs from leaving the key out: an absent
    // key, like lowerArmR here, keeps the built-in value.
    EXPECT_FALSE(poses.rifleAim.headPitch.has_value());
    EXPECT_EQ(poses.rifleAim.headYaw, -4.0f);
    const ArmPoses builtIn;
    EXPECT_EQ(poses.rifleAim.lowerArmR, builtIn.rifleAim.lowerArmR);
    expectSamePose(poses.pistolAim, builtIn.pistolAim);
}

// A document with one fault and the log fragment expected for it; what must be kept is the same in
// each case and is checked in the loop.
struct BadPoseValue {
    const char* name;
    const char* text;  // the fault stands on line 3
    const char* logged;
};

TEST_F(PoseTableFile, BadValuesNameFileKeyLineAndKeepTheBuiltInPose) {
    const BadPoseValue cases[] = {
        {"two angles for a joint",
         "{\"rifleAim\": {\n  \"leftArmBob\": 3,\n  \"upperArmR\": [-58, 0]\n}}",
         ":3: 'rifleAim.upperArmR' must be three angles [x, y, z] (degrees, -360 to 360); "
         "keeping the built-in angles"},
        {"an angle beyond a turn",
         "{\"rifleAim\": {\n  \"leftArmBob\": 3,\n  \"lowerArmL\": [0, 720, 0]\n}}",
         ":3: 'rifleAim.lowerArmL' must be three angles"},
        {"text for the head", "{\"rifleAim\": {\n  \"leftArmBob\": 3,\n  \"headPitch\": \"up\"\n}}",
         ":3: 'rifleAim.headPitch' must be an angle (degrees, -360 to 360) or null"},
        {"unknown key", "{\"rifleAim\": {\n  \"leftArmBob\": 3,\n  \"wrist\": [0, 0, 0]\n}}",
         ":3: unknown key 'rifleAim.wrist' is ignored"},
        {"unknown pose", "{\"rifleAim\": {\"leftArmBob\": 3},\n\n\"wave\": {}}",
         ":3: unknown pose 'wave' is ignored"},
        {"a pose that is not an object", "{\"rifleAim\": {\"leftArmBob\": 3},\n\n\"reload\": 1}",
         ":3: 'reload' must be an object; keeping the built-in values"},
    };
    const ArmPoses builtIn;
    for (const BadPoseValue& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Log::clear();
        const ArmPoses poses = load(c.text);
        EXPECT_TRUE(platform::Log::contains(file.string() + c.logged))
            << (platform::Log::lines().empty() ? "" : platform::Log::lines().back().text);
        // These checks run for every case, so they show both that the faulty key kept its default
        // and that its neighbours were not disturbed.
        EXPECT_EQ(poses.rifleAim.upperArmR, builtIn.rifleAim.upperArmR);
        EXPECT_EQ(poses.rifleAim.lowerArmL, builtIn.rifleAim.lowerArmL);
        EXPECT_EQ(poses.rifleAim.headPitch, builtIn.rifleAim.headPitch);
        // The last case gives "reload" a number instead of an object; in the others this shows
        // that a fault in rifleAim does not reach another pose.
        expectSamePose(poses.reload, builtIn.reload);
        EXPECT_FLOAT_EQ(poses.rifleAim.leftArmBob, 3.0f) << "the good value beside it is read";
    }
}

TEST_F(PoseTableFile, AMissingOrBrokenFileGivesTheBuiltInPoses) {
    const ArmPoses builtIn;
    // The text stops after the key, so it is not valid JSON and even the named pose comes from the
    // defaults.
    expectSamePose(load("{ \"reload\": ").reload, builtIn.reload);
    EXPECT_TRUE(platform::Log::contains("is not a JSON object; using the built-in values"));
    expectSamePose(scenes::loadArmPoses(file.string() + ".absent").pistolAim, builtIn.pistolAim);
    EXPECT_TRUE(platform::Log::contains("cannot be read; using the built-in values"));
}

}  // namespace

namespace {

// Derives from the pose fixture for its temporary file, cleared log and cleanup, and gives the
// rate tests a suite name of their own.
class PosingRatesFile : public PoseTableFile {
  protected:
    // Goes through loadPoseTable, whose result also carries the rates, where the inherited load()
    // returns arm poses.
    scenes::PoseRates loadRates(const std::string& text) {
        std::ofstream(file) << text;
        return scenes::loadPoseTable(file).rates;
    }
};

TEST_F(PosingRatesFile, TheShippedRatesAreTheBuiltInOnesAndChangedOnesAreRead) {
    const scenes::PoseRates shipped =
        scenes::loadPoseTable(fs::path(KC_SOURCE_DIR) / "assets/poses.json").rates;
    const scenes::PoseRates builtIn;
    EXPECT_EQ(shipped.fullRateDistance, builtIn.fullRateDistance);
    EXPECT_EQ(shipped.halfRateDistance, builtIn.halfRateDistance);
    EXPECT_EQ(shipped.halfRateEvery, builtIn.halfRateEvery);
    EXPECT_EQ(shipped.farEvery, builtIn.farEvery);
    // The half-rate distance is left out and stays at 70, beyond the new full-rate distance of 12,
    // so the pair remains in order and nothing is logged.
    const scenes::PoseRates changed =
        loadRates(R"({"posingRates": {"fullRateDistance": 12, "farEvery": 8}})");
    EXPECT_EQ(platform::Log::countContaining("Pose table"), 0u);
    EXPECT_EQ(changed.fullRateDistance, 12.0f);
    EXPECT_EQ(changed.farEvery, 8);
    EXPECT_EQ(changed.halfRateEvery, builtIn.halfRateEvery);
}

TEST_F(PosingRatesFile, ABadRateKeepsItsDefaultWithTheLineNamed) {
    struct Case {
        const char* name;
        const char* rates;  // on line 3 of the file
        const char* logged;
    };
    // The faults differ in kind: 0 is a whole number but refused as a value, 2.5 is not whole and
    // gives way to 4, and 20 is acceptable by itself but lies below the default full-rate distance
    // of 30. That last check involves two keys, so the message names both restored values, 30 and
    // 70.
    const Case cases[] = {
        {"no frames between poses", R"("halfRateEvery": 0)", ":3: 'posingRates.halfRateEvery' = 0"},
        {"a fraction of a frame", R"("farEvery": 2.5)",
         ":3: 'posingRates.farEvery' must be a whole number; using 4"},
        {"half rate nearer than full rate", R"("halfRateDistance": 20)",
         ":3: 'posingRates.halfRateDistance' is nearer than 'fullRateDistance'; using 30 and 70"},
    };
    const scenes::PoseRates builtIn;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Log::clear();
        const scenes::PoseRates rates =
            loadRates(std::string("{\n  \"posingRates\": {\n    ") + c.rates + "\n  }\n}");
        EXPECT_TRUE(platform::Log::contains(file.string() + c.logged))
            << (platform::Log::lines().empty() ? "" : platform::Log::lines().back().text);
        EXPECT_EQ(rates.halfRateEvery, builtIn.halfRateEvery);
        EXPECT_EQ(rates.farEvery, builtIn.farEvery);
        EXPECT_EQ(rates.halfRateDistance, builtIn.halfRateDistance);
    }
}

}  // namespace
