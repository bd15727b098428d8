/*
 * Plays short input sequences against Input and checks what its virtual buttons, read by name,
 * report. Time advances by hand: beginFrame() opens a frame, writer calls such as setKey() or
 * setGamepadAxis() change state inside it, and the held, down and up readings are then compared,
 * often as one Edges value. The table tests build a new Input for each row so that no press
 * carries over, while the others step the fixture's Input through several frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace platform {
namespace {

// The three per-frame readings of one virtual button.
struct Edges {
    bool held;
    bool down;
    bool up;
    // Comparing the whole triple lets one EXPECT_EQ catch a wrong edge as well as a wrong held
    // state.
    bool operator==(const Edges&) const = default;
};

// GoogleTest finds this operator by argument-dependent lookup, so it has to stay in the same
// namespace as Edges; otherwise a failure would not print in this form.
std::ostream& operator<<(std::ostream& out, const Edges& e) {
    return out << "{held " << e.held << ", down " << e.down << ", up " << e.up << "}";
}

Edges buttonEdges(const Input& input, const std::string& name) {
    return {input.GetButton(name), input.GetButtonDown(name), input.GetButtonUp(name)};
}

// One input that may drive a virtual button, pressed or released through the writer calls.
struct Source {
    std::string what;
    // Called with true to press and false to release, so a table can treat keys, pad buttons and
    // the trigger alike.
    std::function<void(Input&, bool)> set;
};

Source key(KeyCode code) {
    // The code is captured by value because the returned Source outlives this call's parameter.
    return {std::string(keyName(code)), [code](Input& in, bool down) { in.setKey(code, down); }};
}

Source padButton(GamepadButton button) {
    return {"gamepad " + std::string(gamepadButtonName(button)),
            [button](Input& in, bool down) { in.setGamepadButton(button, down); }};
}

Source rightTrigger() {
    return {"right trigger", [](Input& in, bool down) {
                // Full pull and rest lie on either side of the 0.5 press point and the 0.4 hold
                // limit tested below, so the analog axis acts as a plain on/off input.
                in.setGamepadAxis(GamepadAxis::RightTrigger, down ? 1.0f : 0.0f);
            }};
}

class InputButtonsTest : public ::testing::Test {
  protected:
    // The log is shared static state, so it is emptied first to keep entries from earlier tests
    // out of the counts.
    void SetUp() override { Log::clear(); }
    Input input;
};

TEST_F(InputButtonsTest, EachVirtualButtonFollowsEachOfItsInputs) {
    const struct {
        const char* button;
        Source source;
    } cases[] = {
        {"Jump", key(KeyCode::Space)},
        {"Jump", padButton(GamepadButton::A)},
        {"Fire1", key(KeyCode::MouseLeft)},
        {"Fire1", key(KeyCode::LeftControl)},
        {"Fire1", rightTrigger()},
        {"Fire2", key(KeyCode::MouseRight)},
        {"Fire2", key(KeyCode::LeftAlt)},
        {"Submit", key(KeyCode::Return)},
        {"Submit", padButton(GamepadButton::A)},
        {"Cancel", key(KeyCode::Escape)},
        {"Cancel", padButton(GamepadButton::B)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + c.source.what);
        Input fresh;
        fresh.beginFrame();
        EXPECT_EQ(buttonEdges(fresh, c.button), (Edges{false, false, false}));
        c.source.set(fresh, true);
        EXPECT_EQ(buttonEdges(fresh, c.button), (Edges{true, true, false}));
        fresh.beginFrame();
        EXPECT_EQ(buttonEdges(fresh, c.button), (Edges{true, false, false}));
        // The release comes in the same frame as the steady reading above, so the up edge must
        // show at once, without another beginFrame().
        c.source.set(fresh, false);
        EXPECT_EQ(buttonEdges(fresh, c.button), (Edges{false, false, true}));
        fresh.beginFrame();
        EXPECT_EQ(buttonEdges(fresh, c.button), (Edges{false, false, false}));
    }
}

TEST_F(InputButtonsTest, InputsOfOtherButtonsDoNotPressOne) {
    const struct {
        const char* button;
        Source source;
    } cases[] = {
        {"Jump", key(KeyCode::W)},           {"Jump", key(KeyCode::Return)},
        {"Fire1", key(KeyCode::MouseRight)}, {"Fire1", padButton(GamepadButton::A)},
        {"Fire2", rightTrigger()},           {"Cancel", padButton(GamepadButton::A)},
    };
    for (const auto& c : cases) {
        Input fresh;
        fresh.beginFrame();
        c.source.set(fresh, true);
        EXPECT_FALSE(fresh.GetButton(c.button)) << c.button << " from " << c.source.what;
    }
}

TEST_F(InputButtonsTest, TwoInputsOfOneButtonMakeOnePressAndOneRelease) {
    input.beginFrame();
    input.setKey(KeyCode::LeftControl, true);
    input.beginFrame();
    input.setPointerButton(0, true);
    // Fire1 was already held through LeftControl, so the second input must not produce another
    // down edge.
    EXPECT_EQ(buttonEdges(input, "Fire1"), (Edges{true, false, false}));
    input.beginFrame();
    input.setKey(KeyCode::LeftControl, false);
    // The mouse button still holds Fire1, so letting go of the key is no release; the up edge
    // waits for the last input to go.
    EXPECT_EQ(buttonEdges(input, "Fire1"), (Edges{true, false, false}));
    input.beginFrame();
    input.setPointerButton(0, false);
    EXPECT_EQ(buttonEdges(input, "Fire1"), (Edges{false, false, true}));

    // One input handing over to the other in the same frame keeps the button held.
    input.beginFrame();
    input.setKey(KeyCode::Space, true);
    input.beginFrame();
    input.setKey(KeyCode::Space, false);
    input.setGamepadButton(GamepadButton::A, true);
    EXPECT_EQ(buttonEdges(input, "Jump"), (Edges{true, false, false}));
}

TEST_F(InputButtonsTest, ATapWithinOneFrameIsDownThenUpOnTheNext) {
    input.beginFrame();
    input.setKey(KeyCode::Space, true);
    input.setKey(KeyCode::Space, false);
    // The button still reads held although the key is already up, because the release is put off
    // to the next frame. Without that, code polling once per frame would miss the tap.
    EXPECT_EQ(buttonEdges(input, "Jump"), (Edges{true, true, false}));
    input.beginFrame();
    EXPECT_EQ(buttonEdges(input, "Jump"), (Edges{false, false, true}));
}

TEST_F(InputButtonsTest, TheRightTriggerPressesAtHalfAndLetsGoBelowTheReleasePoint) {
    // The rows run in order on one Input, since the result depends on the previous state: 0.45
    // stays held after 0.5, but does not press again after 0.39 has let go.
    const struct {
        float value;
        bool held;
    } pulls[] = {{0.3f, false}, {0.49f, false}, {0.5f, true},   {0.45f, true},
                 {0.4f, true},  {0.39f, false}, {0.45f, false}, {0.9f, true}};
    for (const auto& pull : pulls) {
        input.beginFrame();
        input.setGamepadAxis(GamepadAxis::RightTrigger, pull.value);
        EXPECT_EQ(input.GetButton("Fire1"), pull.held) << pull.value;
    }
}

TEST_F(InputButtonsTest, ResettingTheGamepadReleasesItsButtons) {
    input.beginFrame();
    input.setGamepadButton(GamepadButton::A, true);
    input.setGamepadAxis(GamepadAxis::RightTrigger, 1.0f);
    input.setGamepadAxis(GamepadAxis::LeftX, 1.0f);
    input.beginFrame();
    // The reset acts as a release within this frame, so buttons held since the frame before report
    // an up edge instead of just going quiet.
    input.resetGamepad();
    EXPECT_EQ(buttonEdges(input, "Jump"), (Edges{false, false, true}));
    EXPECT_EQ(buttonEdges(input, "Fire1"), (Edges{false, false, true}));
    EXPECT_TRUE(input.GetGamepadButtonUp(GamepadButton::A));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(InputButtonsTest, ACapturedPointerDoesNotFireButTheKeysStillDo) {
    input.beginFrame();
    input.setPointerCaptured(true);
    input.setPointerButton(0, true);
    input.setPointerButton(1, true);
    // Capture hides the pointer buttons from Fire1 and Fire2 only; the direct mouse reading below
    // still sees the press.
    EXPECT_FALSE(input.GetButton("Fire1"));
    EXPECT_FALSE(input.GetButtonDown("Fire2"));
    EXPECT_TRUE(input.GetMouseButton(0));
    input.setKey(KeyCode::LeftControl, true);
    // The captured click never counted as holding Fire1, so the key brings a full down edge in
    // this same frame.
    EXPECT_EQ(buttonEdges(input, "Fire1"), (Edges{true, true, false}));
}

TEST_F(InputButtonsTest, AnUnknownButtonReadsFalseAndIsLoggedOnce) {
    for (int frame = 0; frame < 3; ++frame) {
        input.beginFrame();
        // Button names are case-sensitive: "Jump" exists, "jump" does not. Three frames with two
        // reads each make six bad lookups but a single log entry.
        EXPECT_FALSE(input.GetButton("jump"));
        EXPECT_FALSE(input.GetButtonDown("jump"));
    }
    EXPECT_EQ(Log::countContaining("unknown button \"jump\""), 1u);
    EXPECT_TRUE(Input::isButtonName("Cancel"));
    EXPECT_FALSE(Input::isButtonName("Run"));
}

}  // namespace
}  // namespace platform
