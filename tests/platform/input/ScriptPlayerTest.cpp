/*
 * Plays parsed scripts frame by frame and checks where their effects land. Keys, axes, touches,
 * sticks, gamepad and pointer show up in the shared Input object, while verbs such as click,
 * teleport and dump are calls on a host that records them as text. A test first calls load, which
 * builds the player, and then frame with rising times; after each frame it reads the input as game
 * code would see it in that frame. One test also sets a recording control router, which takes over
 * touches and sticks.
 */
#include "platform/input/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Records every host verb as one readable line.
class RecordingHost : public ScriptHost {
  public:
    void click(const std::string& name) override { calls.push_back("click " + name); }
    void message(const std::string& object, const std::string& operation,
                 const std::optional<std::string>& argument) override {
        // The argument is added only if there is one, so a message without it ends right after the
        // operation.
        calls.push_back("message " + object + " " + operation + (argument ? " " + *argument : ""));
    }
    void teleport(double x, double y, double z, std::optional<double> yaw) override {
        // std::to_string writes six decimals, so a yaw of 90 is recorded as "90.000000", and a
        // missing yaw leaves three numbers.
        calls.push_back("teleport " + std::to_string(x) + " " + std::to_string(y) + " " +
                        std::to_string(z) + (yaw ? " " + std::to_string(*yaw) : ""));
    }
    void approach(const std::string& name, double distance, double side) override {
        calls.push_back("approach " + name + " " + std::to_string(distance) + " " +
                        std::to_string(side));
    }
    void timescale(double value) override { calls.push_back("timescale " + std::to_string(value)); }
    void set(const std::string& field, double value) override {
        calls.push_back("set " + field + " " + std::to_string(value));
    }
    void dump(const std::string& file) override { calls.push_back("dump " + file); }
    void screenshot(const std::string& file) override { calls.push_back("screenshot " + file); }
    void quit() override { calls.push_back("quit"); }

    // A single list for all verbs, so comparing it checks the order of the calls as well as their
    // content.
    std::vector<std::string> calls;
};

class ScriptPlayerTest : public ::testing::Test {
  protected:
    // The player can only be made once the commands exist, hence the optional that is filled here.
    // It works on the fixture's own input, which is what the tests read afterwards.
    void load(const std::string& script) {
        ParsedScript parsed = parseInputScript(script, "test.txt");
        ASSERT_TRUE(parsed) << parsed.error->message();
        player.emplace(std::move(parsed.commands), input);
    }
    // One frame as the engine runs it: input edges advance, then the script plays.
    void frame(double unscaledTime) {
        // Input wants the time since the last frame while the player wants the absolute time, so
        // the step is derived: frame(0.04) and then frame(0.05) pass about 0.01. beginFrame has to
        // come before apply, so that a key edge made by the script is still visible to the checks
        // after this call.
        input.beginFrame(static_cast<float>(unscaledTime - lastTime));
        lastTime = unscaledTime;
        player->apply(unscaledTime, host);
    }

    Input input;
    RecordingHost host;
    // Declared after input, which it works on, so it is destroyed before it.
    std::optional<ScriptPlayer> player;
    double lastTime = 0.0;  // unscaled time of the previous frame
};

// W is due at 0.05 and a frame falls exactly there. S is due at 0.1, where no frame falls, so it
// goes down at 0.11 and not early at 0.09.
TEST_F(ScriptPlayerTest, ACommandTakesEffectOnTheFirstFrameAtOrAfterItsTime) {
    load("0.05 hold W\n0.1 hold S\n");
    frame(0.0);
    frame(0.04);
    EXPECT_FALSE(input.GetKey(KeyCode::W));
    frame(0.05);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::W));
    frame(0.09);
    EXPECT_FALSE(input.GetKey(KeyCode::S));
    frame(0.11);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::S));
}

// The release is tied to the next frame and not to a duration: 0.01 seconds later the key is
// already up. The player is finished only after that release has been played.
TEST_F(ScriptPlayerTest, PressIsDownForOneFrameAndUpOnTheNext) {
    load("0.1 press Space\n");
    frame(0.1);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    frame(0.11);
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    frame(0.12);
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(player->finished());
}

// The end is 1 + 0.5 = 1.5. At 1.49 the only command has already run, yet the player is not
// finished because the key's release is still to come.
TEST_F(ScriptPlayerTest, AHoldWithSecondsEndsOnTheFirstFrameAtOrAfterItsEnd) {
    load("1 hold W 0.5\n");
    frame(1.0);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::W));
    frame(1.49);
    EXPECT_TRUE(input.GetKey(KeyCode::W));
    EXPECT_FALSE(player->finished());
    frame(1.5);
    EXPECT_FALSE(input.GetKey(KeyCode::W));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::W));
    EXPECT_TRUE(player->finished());
}

// The first frame, at 0.1, is already past both the start and the 0.001 second duration. The key
// must still go down there and come up on the following frame, or game code would miss the press.
TEST_F(ScriptPlayerTest, AHoldShorterThanAFrameStillShowsTheKeyForOneFrame) {
    load("0 hold F 0.001\n");
    frame(0.1);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::F));
    frame(0.2);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::F));
}

TEST_F(ScriptPlayerTest, AHoldWithoutSecondsLastsUntilReleased) {
    load("0 hold LeftShift\n5 release LeftShift\n");
    frame(0.0);
    frame(4.9);
    EXPECT_TRUE(input.GetKey(KeyCode::LeftShift));
    frame(5.0);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::LeftShift));
}

// A pending end belongs to the hold that set it. W's first hold would end at 1, but the untimed
// hold at 0.5 cancels that, so W is still down at 2. A's hold would end at 4; it is released at
// 3.5 and held again at 3.6, and the old end must not lift it at 4.
TEST_F(ScriptPlayerTest, ALaterCommandOnTheSameKeyTakesOverItsTimedEnd) {
    load("0 hold W 1\n0.5 hold W\n3 hold A 1\n3.5 release A\n3.6 hold A\n");
    frame(0.0);
    frame(0.5);
    frame(1.0);
    frame(2.0);
    EXPECT_TRUE(input.GetKey(KeyCode::W));
    frame(3.0);
    frame(3.5);
    EXPECT_FALSE(input.GetKey(KeyCode::A));
    frame(3.6);
    frame(4.0);
    EXPECT_TRUE(input.GetKey(KeyCode::A));
}

// The first hold's end and the second hold both fall on the frame at 1. The new hold must win
// there, and its own end is 1 + 1 = 2, so the key is down at 1.5 and up at 2.
TEST_F(ScriptPlayerTest, HoldingAgainAsATimedHoldEndsKeepsTheKeyDown) {
    load("0 hold W 1\n1 hold W 1\n");
    frame(0.0);
    frame(1.0);
    EXPECT_TRUE(input.GetKey(KeyCode::W));
    frame(1.5);
    EXPECT_TRUE(input.GetKey(KeyCode::W));
    frame(2.0);
    EXPECT_FALSE(input.GetKey(KeyCode::W));
}

TEST_F(ScriptPlayerTest, AnAxisReadsItsValueForItsSecondsThenZero) {
    // D is held throughout so that the end of the override can be seen: Horizontal goes from 1 to
    // -0.5 and back to 1. The Mouse X line has no duration and keeps its 2 to the end.
    load("0 hold D\n1 axis Horizontal -0.5 1\n1 axis \"Mouse X\" 2\n");
    frame(0.0);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
    frame(1.0);
    EXPECT_EQ(input.GetAxis("Horizontal"), -0.5f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -0.5f);
    EXPECT_EQ(input.GetAxis("Mouse X"), 2.0f);
    frame(1.9);
    EXPECT_EQ(input.GetAxis("Horizontal"), -0.5f);
    frame(2.0);
    // The override is gone: the axis follows the keys again, which it kept easing toward.
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(input.GetAxis("Mouse X"), 2.0f);
}

// Without a duration a touch acts like press and lets go on the next frame, unlike hold, which
// stays down. The timed touch runs from 1 to 1 + 0.5 = 1.5.
TEST_F(ScriptPlayerTest, ATouchWithoutSecondsHoldsTheControlForOneFrame) {
    load("0 touch SwichControlShoot\n1 touch Fire1 0.5\n");
    frame(0.0);
    EXPECT_TRUE(input.getControlButtonDown("SwichControlShoot"));
    EXPECT_TRUE(input.getControlButton("SwichControlShoot"));
    frame(0.1);
    EXPECT_FALSE(input.getControlButton("SwichControlShoot"));
    EXPECT_TRUE(input.getControlButtonUp("SwichControlShoot"));

    frame(1.0);
    frame(1.2);
    EXPECT_TRUE(input.getControlButton("Fire1"));
    frame(1.5);
    EXPECT_TRUE(input.getControlButtonUp("Fire1"));
}

// The timed stick is set back to 0, 0 at time 1, while the one without a duration keeps its value.
TEST_F(ScriptPlayerTest, AStickReportsItsValueAndReturnsToTheCentreAfterItsSeconds) {
    load("0 stick Move 0.5 1 1\n0 stick Look -1 0\n");
    frame(0.0);
    EXPECT_EQ(input.getControlStick("Move").x, 0.5f);
    EXPECT_EQ(input.getControlStick("Move").y, 1.0f);
    frame(1.0);
    EXPECT_EQ(input.getControlStick("Move").x, 0.0f);
    EXPECT_EQ(input.getControlStick("Move").y, 0.0f);
    EXPECT_EQ(input.getControlStick("Look").x, -1.0f);
}

TEST_F(ScriptPlayerTest, AGamepadAxisHoldsItsValueUntilItsSecondsRunOut) {
    // The axis and the trigger are read through the names game code uses: LeftX as "Horizontal"
    // and RightTrigger as "Fire1". A gamepad line without a duration stays in force until another
    // line changes it, so the trigger is let go only by the explicit 0 at time 2.
    load("0 gamepad LeftX 1 1\n0 gamepad RightTrigger 1\n2 gamepad RightTrigger 0\n");
    frame(0.0);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_TRUE(input.GetButtonDown("Fire1"));
    frame(0.9);
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
    frame(1.0);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(input.GetButton("Fire1"));
    frame(2.0);
    EXPECT_TRUE(input.GetButtonUp("Fire1"));
    EXPECT_TRUE(player->finished());
}

// A is read as "Jump" and B as "Cancel". A has no duration and is up on the next frame; B runs
// from 1 to 1.5 and is still held at 1.4.
TEST_F(ScriptPlayerTest, AGamepadButtonIsPressedForOneFrameOrForItsSeconds) {
    load("0 gamepadbutton A\n1 gamepadbutton B 0.5\n");
    frame(0.0);
    EXPECT_TRUE(input.GetGamepadButtonDown(GamepadButton::A));
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    frame(0.1);
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    frame(1.0);
    frame(1.4);
    EXPECT_TRUE(input.GetButton("Cancel"));
    frame(1.5);
    EXPECT_TRUE(input.GetButtonUp("Cancel"));
}

// Records what scripted control presses reach the owner of the on-screen controls.
class RecordingRouter : public ControlRouter {
  public:
    // The name arrives as a view that need not outlive the call, so it is copied into the recorded
    // text.
    void routeControlButton(std::string_view name, bool down) override {
        calls.push_back(std::string(name) + (down ? " down" : " up"));
    }
    void routeControlStick(std::string_view name, float x, float y) override {
        calls.push_back(std::string(name) + " " + std::to_string(x) + " " + std::to_string(y));
    }
    std::vector<std::string> calls;
};

TEST_F(ScriptPlayerTest, TouchAndStickGoToTheControlRouterWhenOneIsSet) {
    RecordingRouter router;
    // Input reaches the router through this pointer, so the router has to stay alive for as long
    // as frames are run.
    input.setControlRouter(&router);
    load("0 touch Fire1\n0 stick Move 0.5 1 1\n");
    frame(0.0);
    frame(0.1);
    frame(1.0);
    // Timed ends go through the router too: the touch is let go on the second frame, and the stick
    // is sent back to the centre at time 1.
    EXPECT_EQ(router.calls, (std::vector<std::string>{"Fire1 down", "Move 0.500000 1.000000",
                                                      "Fire1 up", "Move 0.000000 0.000000"}));
    // The router decides what the named controls read; nothing was written behind its back.
    EXPECT_FALSE(input.getControlButtonUp("Fire1"));
    EXPECT_EQ(input.getControlStick("Move").x, 0.0f);
}

TEST_F(ScriptPlayerTest, PointerMovesFromTheTopLeftAndPressesTheLeftButton) {
    // The height is needed to convert between the two origins. The script counts y down from the
    // top, mousePosition up from the bottom, so on 720 rows y = 20 becomes 720 - 1 - 20 = 699.
    input.setScreenHeight(720);
    load("0 pointer 100 20\n1 pointer 110 30 down\n2 pointer 120 40 up\n");
    frame(0.0);
    EXPECT_EQ(input.pointerTopLeft().x, 100.0f);
    EXPECT_EQ(input.mousePosition().y, 699.0f);
    EXPECT_FALSE(input.GetMouseButton(0));
    frame(1.0);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.pointerTopLeft().y, 30.0f);
    // No command falls on this frame: "down" keeps the button held until a line with "up", and a
    // pointer line without a mode only moves.
    frame(1.5);
    EXPECT_TRUE(input.GetMouseButton(0));
    frame(2.0);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.pointerTopLeft().x, 120.0f);
}

TEST_F(ScriptPlayerTest, HostVerbsReachTheHostInScriptOrder) {
    load(
        "0 click \"Play Button\"\n"
        "0 message HuaweiManager SuccessReward 1\n"
        "0 message GameUI Pause\n"
        "1 teleport 1 2 3\n"
        "1 teleport 4 5 6 90\n"
        "1 timescale 0\n"
        "1 set playerHealth 40.5\n"
        "2 dump state.json\n"
        "2 screenshot shot.png\n");
    frame(0.0);
    // Just the three lines at time 0 have run so far; lines that share a time are played in the
    // order they are written.
    EXPECT_EQ(host.calls.size(), 3u);
    frame(1.0);
    frame(2.0);
    const std::vector<std::string> expected = {
        "click Play Button",
        "message HuaweiManager SuccessReward 1",
        "message GameUI Pause",
        "teleport 1.000000 2.000000 3.000000",
        "teleport 4.000000 5.000000 6.000000 90.000000",
        "timescale 0.000000",
        "set playerHealth 40.500000",
        "dump state.json",
        "screenshot shot.png",
    };
    EXPECT_EQ(host.calls, expected);
}

// All five commands are due by the single frame at 1, and skipping none matters more than their
// spacing. The release of A is put off to the next frame, as is the end of B's press, while both
// dumps reach the host at once and in order.
TEST_F(ScriptPlayerTest, EveryCommandDueInALongFrameRunsInOrder) {
    load("0.1 hold A\n0.2 release A\n0.3 dump a.json\n0.4 press B\n0.5 dump b.json\n");
    frame(1.0);
    // A hold and its release in one frame still show the key down once, then up.
    EXPECT_TRUE(input.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::B));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"dump a.json", "dump b.json"}));
    frame(1.1);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::A));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::B));
}

// Quit cuts off what follows, even the dump with the same time, and the later key press is not
// played at 3 either. The player counts as finished although commands are left over.
TEST_F(ScriptPlayerTest, QuitStopsTheScriptThere) {
    load("1 quit\n1 dump after.json\n2 press A\n");
    frame(0.5);
    EXPECT_FALSE(player->finished());
    frame(1.0);
    frame(3.0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"quit"}));
    EXPECT_FALSE(input.GetKey(KeyCode::A));
    EXPECT_TRUE(player->finished());
}

}  // namespace
}  // namespace platform
