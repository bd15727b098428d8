/*
 * Checks how keys, gamepad sticks, mouse motion and script overrides combine into the axes a game
 * reads. Keys ease an axis by a rate multiplied by the frame time, while sticks and pointer motion
 * read at once; when devices disagree, the one furthest from zero decides, and an override
 * replaces what they give. A frame starts with beginFrame, which takes its length, and input set
 * after it counts in that same frame. The helpers build lists of frames and replay them, so a
 * smoothing case is a row of data with its expected value.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace platform {
namespace {

// One frame of a smoothing case: its length and the keys held during it.
struct Frame {
    float seconds;
    std::set<KeyCode> held;
};

// Plays `frames` into `input`, pressing and releasing keys so exactly each frame's set is held.
void play(Input& input, const std::vector<Frame>& frames) {
    const KeyCode axisKeys[] = {KeyCode::A,  KeyCode::D,    KeyCode::W,    KeyCode::S,
                                KeyCode::Up, KeyCode::Down, KeyCode::Left, KeyCode::Right};
    for (const Frame& frame : frames) {
        input.beginFrame(frame.seconds);
        for (KeyCode key : axisKeys) {
            // Keys missing from the set are released explicitly, otherwise they would stay down
            // from the frame before.
            input.setKey(key, frame.held.count(key) > 0);
        }
    }
}

std::vector<Frame> repeat(int count, float seconds, std::set<KeyCode> held) {
    // A negative count would turn into a huge size in the cast, so callers must pass zero or more.
    return std::vector<Frame>(static_cast<std::size_t>(count), Frame{seconds, std::move(held)});
}

// Joins phases in playing order, such as two frames of holding and then one of release. The left
// list is taken by value so it can be extended and returned.
std::vector<Frame> operator+(std::vector<Frame> a, const std::vector<Frame>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class InputAxesTest : public ::testing::Test {
  protected:
    // The log is shared across tests in the process, so a message left by an earlier one could
    // satisfy a check here.
    void SetUp() override { Log::clear(); }
    Input input;
};

TEST_F(InputAxesTest, KeyAxesEaseTowardTheirKeysFallBackAndSnapOnReversal) {
    const KeyCode D = KeyCode::D;
    const KeyCode A = KeyCode::A;
    // Frames of 0.1 s: the keys move the axis 0.3 a frame (sensitivity 3), release 0.3 a frame
    // back to 0 (gravity 3).
    const struct {
        const char* what;
        std::vector<Frame> frames;
        const char* axis;
        // Value after easing. For a reversal, two frames reach 0.6, the axis snaps to 0 and the
        // same frame moves it to -0.3; without the snap it would read 0.3.
        float expected;
        // Follows the keys alone: 1, -1, or 0 when none or both are held, whatever the easing has
        // reached.
        float raw;
    } cases[] = {
        {"a key reads on its first frame", repeat(1, 0.1f, {D}), "Horizontal", 0.3f, 1.0f},
        {"holding moves on each frame", repeat(3, 0.1f, {D}), "Horizontal", 0.9f, 1.0f},
        {"it converges on 1 and stays", repeat(10, 0.1f, {D}), "Horizontal", 1.0f, 1.0f},
        {"the arrow key drives it too", repeat(2, 0.1f, {KeyCode::Right}), "Horizontal", 0.6f,
         1.0f},
        {"negative keys", repeat(2, 0.1f, {A}), "Horizontal", -0.6f, -1.0f},
        {"release falls back by gravity", repeat(2, 0.1f, {D}) + repeat(1, 0.1f, {}), "Horizontal",
         0.3f, 0.0f},
        {"falling back stops at 0", repeat(2, 0.1f, {D}) + repeat(5, 0.1f, {}), "Horizontal", 0.0f,
         0.0f},
        {"a reversal snaps to 0 first", repeat(2, 0.1f, {D}) + repeat(1, 0.1f, {A}), "Horizontal",
         -0.3f, -1.0f},
        {"a reversal from full snaps too", repeat(5, 0.1f, {D}) + repeat(1, 0.1f, {A}),
         "Horizontal", -0.3f, -1.0f},
        {"both keys cancel and fall back", repeat(2, 0.1f, {D}) + repeat(1, 0.1f, {A, D}),
         "Horizontal", 0.3f, 0.0f},
        {"a long frame reaches the target", repeat(1, 1.0f, {D}), "Horizontal", 1.0f, 1.0f},
        {"a zero frame does not move it", repeat(1, 0.0f, {D}), "Horizontal", 0.0f, 1.0f},
        {"frames of 1/60 s take 20 frames to full", repeat(19, 1.0f / 60.0f, {KeyCode::W}),
         "Vertical", 0.95f, 1.0f},
        {"vertical eases too", repeat(20, 1.0f / 60.0f, {KeyCode::W}), "Vertical", 1.0f, 1.0f},
        {"vertical down keys", repeat(1, 0.1f, {KeyCode::Down}), "Vertical", -0.3f, -1.0f},
    };
    for (const auto& c : cases) {
        Input fresh;
        play(fresh, c.frames);
        // Repeated steps gather rounding error, hence the tolerance. Nineteen frames of 1/60 s at
        // 3 per second give 0.95, and a 1 s frame would give 3 but stops at 1.
        EXPECT_NEAR(fresh.GetAxis(c.axis), c.expected, 1e-5f) << c.what;
        EXPECT_EQ(fresh.GetAxisRaw(c.axis), c.raw) << c.what;
    }
}

TEST_F(InputAxesTest, BeginFrameWithoutATimeAssumesTheDefaultFrame) {
    input.beginFrame();
    input.setKey(KeyCode::D, true);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 3.0f * Input::kDefaultFrameTime, 1e-6f);
}

TEST_F(InputAxesTest, ABadFrameTimeIsLoggedAndMovesNothing) {
    // NaN fails every ordered comparison, so a check for negative times alone would let it
    // through.
    for (float bad : {-0.1f, std::numeric_limits<float>::quiet_NaN()}) {
        Log::clear();
        Input fresh;
        fresh.beginFrame(bad);
        fresh.setKey(KeyCode::D, true);
        EXPECT_EQ(fresh.GetAxis("Horizontal"), 0.0f) << bad;
        EXPECT_TRUE(Log::contains("beginFrame: a frame time of")) << bad;
    }
}

TEST_F(InputAxesTest, AnOverrideReadsExactlyWhileTheKeysKeepEasingUnderneath) {
    play(input, repeat(2, 0.1f, {KeyCode::D}));
    input.setAxisOverride("Horizontal", -0.25f);
    EXPECT_EQ(input.GetAxis("Horizontal"), -0.25f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -0.25f);
    play(input, repeat(2, 0.1f, {KeyCode::D}));
    EXPECT_EQ(input.GetAxis("Horizontal"), -0.25f);
    input.clearAxisOverride("Horizontal");
    // Four frames of 0.3 would make 1.2, capped at 1. Had the override paused the easing, the axis
    // would still be at 0.6.
    EXPECT_NEAR(input.GetAxis("Horizontal"), 1.0f, 1e-5f);
}

TEST_F(InputAxesTest, GamepadSticksDriveTheEngineAxesPastTheirDeadZone) {
    const struct {
        GamepadAxis axis;
        float value;
        const char* reads;
        // Past a dead zone of 0.2 the rest of the travel is stretched to the full range: 0.6 gives
        // (0.6 - 0.2) / 0.8 = 0.5, while 0.15 gives 0 and 2.0 is held to 1.
        float expected;
    } cases[] = {
        {GamepadAxis::LeftX, 1.0f, "Horizontal", 1.0f},
        {GamepadAxis::LeftX, -0.6f, "Horizontal", -0.5f},
        {GamepadAxis::LeftX, 0.15f, "Horizontal", 0.0f},
        {GamepadAxis::LeftX, 2.0f, "Horizontal", 1.0f},
        {GamepadAxis::LeftY, 1.0f, "Vertical", 1.0f},
        {GamepadAxis::LeftY, -1.0f, "Vertical", -1.0f},
        {GamepadAxis::RightX, 0.6f, "Mouse X", 0.5f},
        {GamepadAxis::RightY, -1.0f, "Mouse Y", -1.0f},
        {GamepadAxis::RightTrigger, 1.0f, "Horizontal", 0.0f},
    };
    for (const auto& c : cases) {
        Input fresh;
        fresh.beginFrame(0.1f);
        fresh.setGamepadAxis(c.axis, c.value);
        EXPECT_NEAR(fresh.GetAxis(c.reads), c.expected, 1e-6f)
            << gamepadAxisName(c.axis) << " " << c.value;
        // The raw reading is the same because sticks are not eased; easing would allow only 0.3 in
        // this frame.
        EXPECT_NEAR(fresh.GetAxisRaw(c.reads), c.expected, 1e-6f)
            << gamepadAxisName(c.axis) << " " << c.value << " (raw)";
    }
}

TEST_F(InputAxesTest, TheDeviceFurthestFromZeroWinsAnAxis) {
    play(input, repeat(1, 0.1f, {KeyCode::D}));  // keys read 0.3
    input.setGamepadAxis(GamepadAxis::LeftX, -0.6f);
    EXPECT_NEAR(input.GetAxis("Horizontal"), -0.5f, 1e-6f);
    input.setGamepadAxis(GamepadAxis::LeftX, 0.3f);  // 0.125 past the dead zone
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.3f, 1e-6f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);

    input.addPointerMotion(-20.0f, 0.0f);  // "Mouse X" -2
    input.setGamepadAxis(GamepadAxis::RightX, 1.0f);
    // Pointer motion is worth 0.1 a pixel and is not capped at 1, so -2 outweighs a stick at its
    // end.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), -2.0f);
}

TEST_F(InputAxesTest, GamepadAxesAreClampedAndANonNumberReadsZero) {
    input.setGamepadAxis(GamepadAxis::LeftTrigger, -1.0f);
    // A trigger has no negative side, whereas a stick axis goes down to -1.
    EXPECT_EQ(input.gamepadAxis(GamepadAxis::LeftTrigger), 0.0f);
    input.setGamepadAxis(GamepadAxis::RightY, -3.0f);
    EXPECT_EQ(input.gamepadAxis(GamepadAxis::RightY), -1.0f);
    input.setGamepadAxis(GamepadAxis::LeftX, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(input.gamepadAxis(GamepadAxis::LeftX), 0.0f);
    EXPECT_TRUE(Log::contains("setGamepadAxis: LeftX was given a value that is not a number"));
}

TEST_F(InputAxesTest, ACapturedPointerStopsMovingTheMouseAxesButNotTheStick) {
    input.beginFrame(0.1f);
    input.addPointerMotion(10.0f, 10.0f);
    input.setPointerCaptured(true);
    // Capture hides motion that had already arrived in this frame. The motion is kept, since it
    // reads again after the release below.
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(input.GetAxis("Mouse Y"), 0.0f);
    input.setGamepadAxis(GamepadAxis::RightX, 1.0f);
    EXPECT_EQ(input.GetAxis("Mouse X"), 1.0f);
    input.setPointerCaptured(false);
    input.setGamepadAxis(GamepadAxis::RightX, 0.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 1.0f);
    // Vertical motion changes sign: 10 pixels of positive Y read as -1.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -1.0f);
}

TEST_F(InputAxesTest, OnlyMouseMotionThatDecidesALookAxisCountsAsPointerMotion) {
    struct Case {
        const char* what;
        float motionX;      // pixels of pointer motion this frame
        float stickX;       // right stick
        bool captured;      // a touch control owns the mouse
        bool overridden;    // a script holds the axis at 0.5
        float pointerPart;  // expected GetAxisPointerMotion("Mouse X")
    };
    const Case cases[] = {
        {"mouse alone", 10.0f, 0.0f, false, false, 1.0f},
        {"mouse beyond the stick", -30.0f, 1.0f, false, false, -3.0f},
        {"stick beyond the mouse", 5.0f, 1.0f, false, false, 0.0f},
        {"captured mouse", 10.0f, 0.0f, true, false, 0.0f},
        {"scripted axis", 10.0f, 0.0f, false, true, 0.0f},
    };
    for (const Case& c : cases) {
        Input fresh;
        fresh.beginFrame();
        fresh.addPointerMotion(c.motionX, 0.0f);
        fresh.setGamepadAxis(GamepadAxis::RightX, c.stickX);
        fresh.setPointerCaptured(c.captured);
        if (c.overridden) {
            fresh.setAxisOverride("Mouse X", 0.5f);
        }
        // The result is all or nothing: 5 pixels are worth 0.5 and lose to the stick at 1, so the
        // pointer part is 0, while -30 pixels give -3 and win.
        EXPECT_FLOAT_EQ(fresh.GetAxisPointerMotion("Mouse X"), c.pointerPart) << c.what;
        EXPECT_EQ(fresh.GetAxisPointerMotion("Horizontal"), 0.0f) << c.what;
    }
}

TEST_F(InputAxesTest, AnUnknownAxisReadRawIsLoggedOnce) {
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(input.GetAxisRaw("Horizonal"), 0.0f);
    }
    // Three reads of the unknown name leave a single message, so a read repeated every frame does
    // not flood the log.
    EXPECT_EQ(Log::countContaining("GetAxisRaw: unknown axis \"Horizonal\""), 1u);
}

}  // namespace
}  // namespace platform
