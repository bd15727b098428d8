/*
 * Checks how touch values, keys and a game controller are turned into one set of driving controls.
 * Each test prepares an input service and a drive source, then calls readDriveControls once and
 * compares the result. Keyboard axes are smoothed over time, so keys must be held for many frames
 * before reading, and state left by one case has to be run down before the next.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/input/Input.h"
#include "platform/kits/vehicle/DriveControls.h"

namespace {

using platform::DriveControls;
using platform::DriveInput;
using platform::KeyCode;

class DriveControlsReading : public ::testing::Test {
  protected:
    // Installs a reader that returns the same values at each call; they are captured by copy, so
    // they outlive this function's arguments.
    void source(bool touch, float forward, float back, float steer, bool brake, bool shift) {
        DriveInput given{touch, forward, back, steer, brake, shift};
        drive.read = [given] { return given; };
    }
    // Holds `keys` long enough for the smoothed axes to reach full travel.
    void hold(std::initializer_list<KeyCode> keys) {
        // Thirty frames of 1/60 s make half a second. Each frame begins before its keys are set.
        for (int frame = 0; frame < 30; ++frame) {
            input.beginFrame(1.0f / 60.0f);
            for (KeyCode key : keys) {
                input.setKey(key, true);
            }
        }
    }

    platform::Input input;
    platform::DriveInputSource drive;
};

TEST_F(DriveControlsReading, TouchFieldsAreTakenWhenTheSourceSaysTouchAndKeysAreIgnored) {
    // If these keys leaked through, they would show up as full reverse and full left steer instead
    // of 0.2 and 0.5.
    hold({KeyCode::S, KeyCode::A});
    source(true, 0.7f, 0.2f, 0.5f, true, true);
    const DriveControls c = platform::readDriveControls(&input, &drive);
    EXPECT_FLOAT_EQ(c.throttle, 0.7f);
    EXPECT_FLOAT_EQ(c.reverse, 0.2f);
    EXPECT_FLOAT_EQ(c.steer, 0.5f);
    EXPECT_TRUE(c.handbrake);
    EXPECT_TRUE(c.boost);
}

TEST_F(DriveControlsReading, OutOfRangeOrBrokenTouchValuesAreTamed) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One value of each kind: 3 is cut to 1, not-a-number becomes 0 and -8 is cut to -1. The
    // middle one needs its own handling, because comparisons with not-a-number are false and a
    // plain range clamp can let it through.
    source(true, 3.0f, nan, -8.0f, false, false);
    const DriveControls c = platform::readDriveControls(&input, &drive);
    EXPECT_FLOAT_EQ(c.throttle, 1.0f);
    EXPECT_FLOAT_EQ(c.reverse, 0.0f);
    EXPECT_FLOAT_EQ(c.steer, -1.0f);
}

// One keyboard case: two keys held together and the controls they should give. Steer is negative
// to the left, and reverse is a positive amount of its own rather than negative throttle.
struct KeyCase {
    const char* name;
    bool sourceSet;  // a source that says "not touch", or none at all
    KeyCode a;
    KeyCode b;
    float throttle, reverse, steer;
    bool handbrake, boost;
};

TEST_F(DriveControlsReading, WithoutTouchTheKeyboardDrives) {
    const KeyCase cases[] = {
        {"W and D", true, KeyCode::W, KeyCode::D, 1.0f, 0.0f, 1.0f, false, false},
        {"arrows", false, KeyCode::Down, KeyCode::Left, 0.0f, 1.0f, -1.0f, false, false},
        {"space and shift", false, KeyCode::Space, KeyCode::LeftShift, 0.0f, 0.0f, 0.0f, true,
         true},
    };
    for (const KeyCase& k : cases) {
        SCOPED_TRACE(k.name);
        platform::Input fresh;
        input.beginFrame();
        if (k.sourceSet) {
            source(false, 1.0f, 1.0f, 1.0f, true, true);  // touch values that must not count
        } else {
            // Leaves a source object with no function to call, which must fall back to the
            // keyboard just like a source that says it is not touch.
            drive.read = nullptr;
        }
        // The input service is shared by all the cases, so keys held by the previous one are
        // released first.
        for (KeyCode key :
             {KeyCode::W, KeyCode::S, KeyCode::A, KeyCode::D, KeyCode::Up, KeyCode::Down,
              KeyCode::Left, KeyCode::Right, KeyCode::Space, KeyCode::LeftShift}) {
            input.setKey(key, false);
        }
        // Half a second with nothing held lets the smoothed axes return to rest. Without it, the
        // full right steer of the first case could carry into the second, which expects full left.
        hold({});
        hold({k.a, k.b});
        const DriveControls c = platform::readDriveControls(&input, &drive);
        EXPECT_NEAR(c.throttle, k.throttle, 1e-4f);
        EXPECT_NEAR(c.reverse, k.reverse, 1e-4f);
        EXPECT_NEAR(c.steer, k.steer, 1e-4f);
        EXPECT_EQ(c.handbrake, k.handbrake);
        EXPECT_EQ(c.boost, k.boost);
    }
}

TEST_F(DriveControlsReading, AGameControllerSteersWithItsStickAndDrivesWithItsTriggers) {
    struct Case {
        const char* name;
        float stickX, stickY, right, left;
        float throttle, reverse, steer;
    };
    // Stick and trigger are not added together: in the last case a stick at 1.0 and a trigger at
    // 0.3 give 1.0. The triggers are analogue, so half travel gives half throttle.
    const Case cases[] = {
        {"right trigger half way, stick to the left", -1.0f, 0.0f, 0.5f, 0.0f, 0.5f, 0.0f, -1.0f},
        {"left trigger brakes", 0.0f, 0.0f, 0.0f, 0.8f, 0.0f, 0.8f, 0.0f},
        {"the stick pushed further than the trigger wins", 0.0f, 1.0f, 0.3f, 0.0f, 1.0f, 0.0f,
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new input service for each case, so no smoothed value carries over. The drive source
        // has no reader here, so touch cannot take precedence.
        platform::Input pad;
        for (int frame = 0; frame < 30; ++frame) {
            pad.beginFrame(1.0f / 60.0f);
            pad.setGamepadAxis(platform::GamepadAxis::LeftX, c.stickX);
            pad.setGamepadAxis(platform::GamepadAxis::LeftY, c.stickY);
            pad.setGamepadAxis(platform::GamepadAxis::RightTrigger, c.right);
            pad.setGamepadAxis(platform::GamepadAxis::LeftTrigger, c.left);
        }
        const DriveControls read = platform::readDriveControls(&pad, &drive);
        EXPECT_NEAR(read.throttle, c.throttle, 1e-4f);
        EXPECT_NEAR(read.reverse, c.reverse, 1e-4f);
        EXPECT_NEAR(read.steer, c.steer, 1e-4f);
    }
}

TEST_F(DriveControlsReading, NoInputAndNoSourceMeansNothingHeld) {
    // Both pointers may be null; the result is then controls at rest.
    const DriveControls c = platform::readDriveControls(nullptr, nullptr);
    EXPECT_EQ(c.throttle, 0.0f);
    EXPECT_EQ(c.steer, 0.0f);
    EXPECT_FALSE(c.handbrake);
}

}  // namespace
