/*
 * Tests how pose-table JSON becomes a BodyMotions table and what poses come out of it. Some tests
 * compare tables field by field with the built-in motions, through helpers that nest from motion
 * to layer to factor. Others play a motion through composeMotion and compare joint angles. The
 * rest feed in faulty text and expect log lines that give line number and key path, while the
 * built-in values stay in place.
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
using scenes::BodyMotions;
using scenes::Motion;
using scenes::PoseJoint;

// The log is emptied before a test and the file removed after it. Tests that never call load have
// no file to remove; fs::remove then just returns false.
class BodyMotionsFile : public ::testing::Test {
  protected:
    BodyMotionsFile() { platform::Log::clear(); }
    ~BodyMotionsFile() override { fs::remove(file); }

    // Only the motions are handed on; the shared pointer keeps them alive after the rest of the
    // loaded table is gone.
    std::shared_ptr<const BodyMotions> load(const std::string& text) {
        std::ofstream(file) << text;
        return scenes::loadPoseTable(file).motions;
    }

    // A file of each case's own: CTest runs the cases of this program side by side.
    const fs::path file =
        fs::temp_directory_path() /
        ("kc-motions-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(getpid()) + ".json");
};

void expectSameFactors(const std::vector<scenes::PoseFactor>& fa,
                       const std::vector<scenes::PoseFactor>& fb) {
    // A failed ASSERT leaves only this function, not the test that called it. It has to come
    // first, because the loop indexes fb by the size of fa.
    ASSERT_EQ(fa.size(), fb.size());
    for (std::size_t f = 0; f < fa.size(); ++f) {
        EXPECT_EQ(fa[f].kind, fb[f].kind);
        EXPECT_EQ(fa[f].wave, fb[f].wave);
        EXPECT_EQ(fa[f].clock, fb[f].clock);
        EXPECT_EQ(fa[f].invert, fb[f].invert);
        EXPECT_FLOAT_EQ(fa[f].a, fb[f].a);
        EXPECT_FLOAT_EQ(fa[f].b, fb[f].b);
    }
}

void expectSameLayers(const std::vector<scenes::PoseLayer>& a,
                      const std::vector<scenes::PoseLayer>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE("layer " + std::to_string(i));
        EXPECT_EQ(a[i].mode, b[i].mode);
        EXPECT_EQ(a[i].piece, b[i].piece);
        EXPECT_EQ(a[i].fixedClipTime, b[i].fixedClipTime);
        EXPECT_FLOAT_EQ(a[i].clipTime, b[i].clipTime);
        ASSERT_EQ(a[i].values.size(), b[i].values.size());
        for (std::size_t v = 0; v < a[i].values.size(); ++v) {
            EXPECT_EQ(a[i].values[v].slot, b[i].values[v].slot);
            EXPECT_EQ(a[i].values[v].axis, b[i].values[v].axis);
            EXPECT_FLOAT_EQ(a[i].values[v].value, b[i].values[v].value);
        }
        using Factors = std::vector<scenes::PoseFactor> scenes::PoseLayer::*;
        // Both factor lists have the same type, so a pointer to member lets one call compare by
        // and then when.
        for (const Factors factors : {&scenes::PoseLayer::by, &scenes::PoseLayer::when}) {
            expectSameFactors(a[i].*factors, b[i].*factors);
        }
    }
}

// The motion's enum value is the index into both tables, so they must keep their motions in enum
// order. Pieces that a layer names are not followed here: two motions can compare equal while the
// poses they give differ.
void expectSameMotion(const BodyMotions& a, const BodyMotions& b, Motion m) {
    const auto i = static_cast<std::size_t>(m);
    SCOPED_TRACE(std::string(scenes::motionName(m)));
    expectSameLayers(a.motions[i].layers, b.motions[i].layers);
    EXPECT_EQ(a.motions[i].flatFootL, b.motions[i].flatFootL);
    EXPECT_EQ(a.motions[i].flatFootR, b.motions[i].flatFootR);
    EXPECT_FLOAT_EQ(a.motions[i].clipForward, b.motions[i].clipForward);
    EXPECT_EQ(a.motions[i].armsFree, b.motions[i].armsFree);
    EXPECT_EQ(a.motions[i].holds, b.motions[i].holds);
    expectSameFactors(a.motions[i].holdsBy, b.motions[i].holdsBy);
}

platform::Vector3 angleOf(const BodyMotions& table, Motion motion, float t, float forward,
                          float turn, float cycle, int slot) {
    scenes::MotionDrive drive;
    drive.forward = forward;
    drive.turn = turn;
    drive.cycle = cycle;
    scenes::BodyPose pose;
    scenes::composeMotion(table, motion, t, drive, 1.0f, pose);
    // kHipsShiftSlot stands for the hips' offset rather than a joint, so it is sorted out before
    // slot is used as an index into angles.
    return slot == scenes::kHipsShiftSlot ? pose.hipsOffset
                                          : pose.angles[static_cast<std::size_t>(slot)];
}

// Guards against the asset and the built-in table drifting apart: a change to one needs the same
// change in the other, including the order of the pieces.
TEST_F(BodyMotionsFile, TheShippedMotionsLoadCleanlyAndAreTheBuiltInOnes) {
    const auto shipped =
        scenes::loadPoseTable(fs::path(KC_SOURCE_DIR) / "assets/poses.json").motions;
    EXPECT_EQ(platform::Log::countContaining("Pose table"), 0u);
    const auto builtIn = scenes::builtInBodyMotions();
    ASSERT_EQ(shipped->pieces.size(), builtIn->pieces.size());
    for (std::size_t p = 0; p < builtIn->pieces.size(); ++p) {
        SCOPED_TRACE(builtIn->pieces[p].name);
        EXPECT_EQ(shipped->pieces[p].name, builtIn->pieces[p].name);
        expectSameLayers(shipped->pieces[p].layers, builtIn->pieces[p].layers);
    }
    for (int m = 0; m < scenes::kMotionCount; ++m) {
        expectSameMotion(*shipped, *builtIn, static_cast<Motion>(m));
    }
    // Layers in everyMotion belong to no single motion, so the loop above does not cover them.
    expectSameLayers(shipped->everyMotion, builtIn->everyMotion);
    EXPECT_FLOAT_EQ(shipped->stridePace.stillBelow, builtIn->stridePace.stillBelow);
    EXPECT_FLOAT_EQ(shipped->stridePace.stridesPerSecond, builtIn->stridePace.stridesPerSecond);
    EXPECT_FLOAT_EQ(shipped->stridePace.stridesPerForward, builtIn->stridePace.stridesPerForward);
}

// Expected angles are written out as numbers and checked against both tables. The comparison test
// above would still pass if the asset and the built-in table were changed in step; this one
// notices when such a change moves a listed joint.
TEST_F(BodyMotionsFile, TheShippedMotionsHoldTheFiguresJointsWhereTheyHaveAlwaysBeen) {
    struct Case {
        const char* what;
        Motion motion;
        float t, forward, turn, cycle;
        int slot;  // a joint, or the hips' shift (for hips 1 m high)
        platform::Vector3 angles;
    };
    constexpr int kShift = scenes::kHipsShiftSlot;
    const auto j = [](PoseJoint joint) { return static_cast<int>(joint); };
    // After the motion, each row gives time, forward, turn and cycle in that order. The first two
    // rows differ in cycle and joint alone: the left thigh is at -25 degrees about x at cycle
    // 0.25, and the left knee at 51.5 at cycle 0.
    const Case cases[] = {
        {"a walk's thigh at full reach",
         Motion::walk,
         0.3f,
         0.5f,
         0,
         0.25f,
         j(PoseJoint::upperLegL),
         {-25, 0, 0}},
        {"a walk's knee at its lift",
         Motion::walk,
         0.3f,
         0.5f,
         0,
         0,
         j(PoseJoint::lowerLegL),
         {51.5f, 0, 0}},
        {"a standing figure breathing",
         Motion::idle,
         0.25f,
         0,
         0,
         0,
         j(PoseJoint::spine),
         {3, 0, 0}},
        {"a slow step out of standing",
         Motion::idle,
         0.25f,
         0.3f,
         0,
         0.25f,
         j(PoseJoint::upperLegL),
         {-18.2f, 0, 0}},
        {"a kick's snap", Motion::kick, 0.6f, 0, 0, 0, j(PoseJoint::upperLegR), {-85, 0, 0}},
        {"a kick's shin chambered",
         Motion::kick,
         0.5f,
         0,
         0,
         0,
         j(PoseJoint::lowerLegR),
         {62.697f, 0, 0}},
        {"a kick's foot pointed", Motion::kick, 0.6f, 0, 0, 0, j(PoseJoint::footR), {30, 0, 0}},
        {"a punch's first blow",
         Motion::punch,
         0.43f,
         0,
         0,
         0,
         j(PoseJoint::upperArmR),
         {-88, 0, 0}},
        {"a driver steering",
         Motion::carSit,
         0.5f,
         0,
         0.5f,
         0,
         j(PoseJoint::upperArmL),
         {-49, 0, 10}},
        {"a driver leaning into the turn",
         Motion::carSit,
         0.5f,
         0,
         0.5f,
         0,
         j(PoseJoint::spine),
         {-24, 0, -5}},
        {"reaching for the wheel",
         Motion::carGetIn,
         0.6f,
         0,
         0,
         0,
         j(PoseJoint::upperArmL),
         {-22.57376f, 0, 1.15648f}},
        {"a leg swung over the saddle",
         Motion::bikeGetOn,
         0.45f,
         0,
         0,
         0,
         j(PoseJoint::upperLegR),
         {-31.04325f, 0, 77.6545f}},
        {"a swimmer's stroke", Motion::swim, 0.25f, 0, 0, 0, j(PoseJoint::upperArmR), {-270, 0, 0}},
        {"the dead lying back", Motion::dead, 1.0f, 0, 0, 0, j(PoseJoint::hips), {-88, 0, 0}},
        {"the dead's hips on the ground",
         Motion::dead,
         1.0f,
         0,
         0,
         0,
         kShift,
         {0, -0.89f, -0.855f}},
        {"a crouch's hips", Motion::crouch, 0.0f, 0.4f, 0, 0.1f, kShift, {0, -0.361f, 0}},
    };
    const auto shipped =
        scenes::loadPoseTable(fs::path(KC_SOURCE_DIR) / "assets/poses.json").motions;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const BodyMotions* table : {shipped.get(), scenes::builtInBodyMotions().get()}) {
            const platform::Vector3 got =
                angleOf(*table, c.motion, c.t, c.forward, c.turn, c.cycle, c.slot);
            EXPECT_NEAR(got.x, c.angles.x, 1e-3f);
            EXPECT_NEAR(got.y, c.angles.y, 1e-3f);
            EXPECT_NEAR(got.z, c.angles.z, 1e-3f);
        }
    }
}

// The text is laid over the built-in table: what it does not mention stays as built in, and a
// redefined piece changes the pose of the motions that play it.
TEST_F(BodyMotionsFile, AChangedMotionOrPieceReachesTheMotionsThatUseIt) {
    const auto motions = load(R"({
  "pieces": {"guard": [{"set": {"upperArmL": [-60, null, 12]}}]},
  "motions": {"cheer": {"flatFeet": "none", "layers": [
    {"add": {"upperArmL": [0, 0, -150]}, "by": [{"wave": "sin", "of": "clip", "invert": true}]}
  ]}}
})");
    EXPECT_EQ(platform::Log::countContaining("Pose table"), 0u);
    const auto builtIn = scenes::builtInBodyMotions();
    const int armL = static_cast<int>(PoseJoint::upperArmL);
    // With invert the factor is one minus the wave. At clip time 0.25 the sine is 1, so the factor
    // is 0 and the arm gets 0 degrees; at clip time 0 the sine is 0, the factor 1, and the full
    // -150 arrives.
    EXPECT_NEAR(angleOf(*motions, Motion::cheer, 0.25f, 0, 0, 0, armL).z, 0.0f, 1e-3f);
    EXPECT_NEAR(angleOf(*motions, Motion::cheer, 0.0f, 0, 0, 0, armL).z, -150.0f, 1e-3f);
    EXPECT_FALSE(motions->motions[static_cast<std::size_t>(Motion::cheer)].flatFootL);
    EXPECT_NEAR(angleOf(*motions, Motion::fightIdle, 0.5f, 0, 0, 0, armL).x, -60.0f, 1e-3f);
    expectSameMotion(*motions, *builtIn, Motion::handsUp);
    expectSameMotion(*motions, *builtIn, Motion::fightIdle);  // the piece changed, not its layers
}

// One bad layer discards the whole motion from the file: the guard layer before it is valid, and
// still kick must equal the built-in one in full.
TEST_F(BodyMotionsFile, ABadLayerKeepsTheBuiltInMotionWithItsLineAndKeyNamed) {
    struct Case {
        const char* name;
        const char* layer;  // the second layer of the kick, on line 5
        const char* logged;
    };
    const Case cases[] = {
        {"no such joint", R"({"add": {"tail": [1, 0, 0]}})",
         ":5: 'motions.kick.layers.1.add.tail' is not a joint"},
        {"an angle past a full turn", R"({"set": {"spine": [400, null, null]}})",
         ":5: 'motions.kick.layers.1.set.spine' must hold angles from -360 to 360 or null"},
        {"two angles for three axes", R"({"set": {"spine": [4, 0]}})",
         ":5: 'motions.kick.layers.1.set.spine' must be three values"},
        {"a piece nobody wrote", R"({"piece": "moonwalk"})",
         ":5: 'motions.kick.layers.1.piece' names no piece ('moonwalk')"},
        {"a bell of no width", R"({"add": {"spine": [4, 0, 0]}, "by": [{"bell": [0.5, 0]}]})",
         ":5: 'motions.kick.layers.1.by.0.bell' must have a width above 0"},
        {"an unknown wave", R"({"add": {"spine": [4, 0, 0]}, "by": [{"wave": "square"}]})",
         ":5: 'motions.kick.layers.1.by.0.wave' must be sin, cos"},
        {"an unknown factor name", R"({"add": {"spine": [4, 0, 0]}, "by": ["speed"]})",
         ":5: 'motions.kick.layers.1.by.0' must be forward, forward01"},
        {"two kinds in one layer", R"({"add": {"spine": [4, 0, 0]}, "set": {}})",
         ":5: 'motions.kick.layers.1' must hold exactly one of add, set, blend, furthest or "
         "piece"},
        {"a weight for a piece", R"({"piece": "guard", "by": [0.5]})",
         ":5: 'motions.kick.layers.1' plays a piece: its weight is 'amount', not 'by'"},
    };
    const auto builtIn = scenes::builtInBodyMotions();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Log::clear();
        const auto motions =
            load(std::string("{\n  \"motions\": {\n    \"kick\": {\"layers\": [\n") +
                 "      {\"piece\": \"guard\"},\n      " + c.layer + "\n    ]}\n  }\n}");
        // The path is joined directly to ':5:', so file and line have to stand together in one
        // message. The empty test is needed because back() on an empty list is undefined.
        EXPECT_TRUE(platform::Log::contains(file.string() + c.logged))
            << (platform::Log::lines().empty() ? "" : platform::Log::lines().back().text);
        EXPECT_TRUE(platform::Log::contains("keeping the built-in motion 'kick'"));
        expectSameMotion(*motions, *builtIn, Motion::kick);
    }
}

// Faults are contained at different levels: a motion with a bad field falls back as a whole,
// whereas stridePace loses just the bad number. Both loads write the same path and the log is not
// cleared between them, so the messages checked below come from two texts, each with its own line
// numbers.
TEST_F(BodyMotionsFile, OtherFaultsAreLoggedAndTheRestIsRead) {
    const auto motions = load(R"({
  "pieces": {"wave": [{"piece": "guard"}]},
  "motions": {"moonwalk": {"layers": []}, "swim": {"flatFeet": "up"},
              "cheer": {"layers": [{"piece": "guard"}]}, "walk": {"clipForward": "fast"}, "jump": {"armsFree": 1}},
  "stridePace": {"stillBelow": -1, "stridesPerSecond": 1.5}
})");
    // What the hands hold: a weight, never, or a fault.
    const auto holding = load(R"({
  "motions": {"kick": {"holds": [0.5]}, "bikeSit": {"holds": false},
              "crouch": {"holds": "firmly"}}
})");
    const scenes::MotionDrive still;
    // A list holding the number 0.5 is a constant weight, so time and drive do not matter. The
    // value false gives 0. The text 'firmly' is refused, and the built-in crouch then holds
    // nothing at this moment.
    EXPECT_FLOAT_EQ(scenes::holdsWeight(*holding, Motion::kick, 0.5f, still), 0.5f);
    EXPECT_FLOAT_EQ(scenes::holdsWeight(*holding, Motion::bikeSit, 0.5f, still), 0.0f);
    EXPECT_FLOAT_EQ(scenes::holdsWeight(*holding, Motion::crouch, 0.5f, still), 0.0f);
    EXPECT_TRUE(platform::Log::contains(
        ":3: 'motions.crouch.holds' must be a list of factors; keeping the built-in motion "
        "'crouch'"));
    EXPECT_TRUE(platform::Log::contains(
        ":2: 'pieces.wave.0.piece' is a piece inside a piece; pieces may not call pieces; the "
        "piece is left out"));
    EXPECT_TRUE(platform::Log::contains(":3: unknown motion 'moonwalk' is ignored"));
    EXPECT_TRUE(platform::Log::contains(
        ":3: 'motions.swim.flatFeet' must be both, left, right or none; keeping the built-in "
        "motion 'swim'"));
    EXPECT_TRUE(platform::Log::contains(
        ":4: 'motions.walk.clipForward' must be a forward amount from 0 to 10; keeping the "
        "built-in motion 'walk'"));
    EXPECT_TRUE(platform::Log::contains(
        ":4: 'motions.jump.armsFree' must be true or false; keeping the built-in motion 'jump'"));
    EXPECT_TRUE(platform::Log::contains(":5: 'stridePace.stillBelow' = -1"));
    const auto builtIn = scenes::builtInBodyMotions();
    EXPECT_FLOAT_EQ(motions->stridePace.stillBelow, builtIn->stridePace.stillBelow);
    // 1.5 stands in the same object as the refused -1 and is still taken.
    EXPECT_FLOAT_EQ(motions->stridePace.stridesPerSecond, 1.5f);
    expectSameMotion(*motions, *builtIn, Motion::walk);
    // The wave piece would have been one more than the built-in ones, so an equal count shows that
    // it was dropped.
    EXPECT_EQ(motions->pieces.size(), builtIn->pieces.size());
    EXPECT_EQ(motions->motions[static_cast<std::size_t>(Motion::cheer)].layers.size(), 1u);
}

}  // namespace
