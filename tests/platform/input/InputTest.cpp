/*
 * Drives Input directly through its writer calls and checks the readings for keys, mouse buttons,
 * axes, pointer, touches and on-screen controls. State set inside a frame can be read at once, and
 * beginFrame() ends the one-frame parts: down and up edges, pointer motion and finished touches. A
 * press and release within one frame is spread over two, so that both can be seen. Bad names,
 * buttons and fingers must give neutral readings and a log entry, which the tests look up in the
 * shared Log.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/core/Log.h"

namespace platform {
namespace {

// The three per-frame readings of one button.
struct Edges {
    bool held;
    bool down;
    bool up;
    // Lets a single EXPECT_EQ compare all three readings, so an unexpected extra edge fails too.
    bool operator==(const Edges&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Edges& e) {
    return out << "{held " << e.held << ", down " << e.down << ", up " << e.up << "}";
}

Edges keyEdges(const Input& input, KeyCode key) {
    return {input.GetKey(key), input.GetKeyDown(key), input.GetKeyUp(key)};
}

// Reads the buttons written by setControlButton(), which are looked up by name and not by key
// code.
Edges controlEdges(const Input& input, const char* name) {
    return {input.getControlButton(name), input.getControlButtonDown(name),
            input.getControlButtonUp(name)};
}

class InputTest : public ::testing::Test {
  protected:
    // Other tests write to the same static log, so it is emptied to make the counts below start
    // from zero.
    void SetUp() override { Log::clear(); }
    Input input;
};

TEST_F(InputTest, KeyDownAndUpEachLastOneFrame) {
    input.beginFrame();
    input.setKey(KeyCode::Space, true);
    EXPECT_EQ(keyEdges(input, KeyCode::Space), (Edges{true, true, false}));

    input.beginFrame();
    EXPECT_EQ(keyEdges(input, KeyCode::Space), (Edges{true, false, false}));

    input.setKey(KeyCode::Space, false);
    // No beginFrame() lies between this reading and the steady one above: the up edge appears as
    // soon as the key is released.
    EXPECT_EQ(keyEdges(input, KeyCode::Space), (Edges{false, false, true}));

    input.beginFrame();
    EXPECT_EQ(keyEdges(input, KeyCode::Space), (Edges{false, false, false}));
}

TEST_F(InputTest, PressAndReleaseWithinOneFrameReportDownThenUpOnTheNextFrame) {
    input.beginFrame();
    input.setKey(KeyCode::F, true);
    input.setKey(KeyCode::F, false);
    // The release has already arrived but is held back, so this frame shows only the press.
    EXPECT_EQ(keyEdges(input, KeyCode::F), (Edges{true, true, false}));

    input.beginFrame();
    EXPECT_EQ(keyEdges(input, KeyCode::F), (Edges{false, false, true}));

    input.beginFrame();
    EXPECT_EQ(keyEdges(input, KeyCode::F), (Edges{false, false, false}));
}

TEST_F(InputTest, PressingAgainInTheSameFrameKeepsTheKeyDown) {
    input.beginFrame();
    input.setKey(KeyCode::F, true);
    input.setKey(KeyCode::F, false);
    // The second press has to cancel the release that is waiting for the next frame; otherwise the
    // key would read as up there while it is physically held.
    input.setKey(KeyCode::F, true);
    input.beginFrame();
    EXPECT_EQ(keyEdges(input, KeyCode::F), (Edges{true, false, false}));
}

TEST_F(InputTest, RepeatedKeyDownEventsDoNotRepeatTheDownEdge) {
    input.beginFrame();
    input.setKey(KeyCode::W, true);
    input.beginFrame();
    // Stands for a key repeat event from the system: the key is already down, so the call must not
    // start a new press.
    input.setKey(KeyCode::W, true);
    EXPECT_EQ(keyEdges(input, KeyCode::W), (Edges{true, false, false}));
}

TEST_F(InputTest, MouseButtonsShareTheirStateWithTheMouseKeys) {
    const struct {
        int button;
        KeyCode key;
    } cases[] = {{0, KeyCode::MouseLeft}, {1, KeyCode::MouseRight}, {2, KeyCode::MouseMiddle}};
    for (const auto& c : cases) {
        input.beginFrame();
        input.setPointerButton(c.button, true);
        EXPECT_TRUE(input.GetKeyDown(c.key)) << c.button;
        EXPECT_TRUE(input.GetMouseButton(c.button));
        EXPECT_TRUE(input.GetMouseButtonDown(c.button));

        input.beginFrame();
        // Pressed through the pointer call and released through the key call, which works only if
        // both write the same state.
        input.setKey(c.key, false);
        EXPECT_FALSE(input.GetMouseButton(c.button)) << c.button;
        EXPECT_TRUE(input.GetMouseButtonUp(c.button));
    }
}

TEST_F(InputTest, AMouseButtonThatDoesNotExistReadsUpAndIsLoggedOnce) {
    for (int frame = 0; frame < 3; ++frame) {
        input.beginFrame();
        // Buttons 0 to 2 exist, so 3 is the first index out of range. It is read in three frames
        // but logged once, to keep polling code from flooding the log.
        EXPECT_FALSE(input.GetMouseButton(3));
    }
    EXPECT_EQ(Log::countContaining("no mouse button 3"), 1u);
    input.setPointerButton(-1, true);
    EXPECT_TRUE(Log::contains("setPointerButton: there is no mouse button -1"));
}

TEST_F(InputTest, RawHorizontalAndVerticalFollowTheirKeysAtOnce) {
    const struct {
        std::initializer_list<KeyCode> held;
        float horizontal;
        float vertical;
    } cases[] = {
        {{}, 0.0f, 0.0f},
        {{KeyCode::D}, 1.0f, 0.0f},
        {{KeyCode::Right}, 1.0f, 0.0f},
        {{KeyCode::A}, -1.0f, 0.0f},
        {{KeyCode::Left}, -1.0f, 0.0f},
        {{KeyCode::A, KeyCode::D}, 0.0f, 0.0f},
        {{KeyCode::D, KeyCode::Right}, 1.0f, 0.0f},
        {{KeyCode::W}, 0.0f, 1.0f},
        {{KeyCode::Up, KeyCode::W}, 0.0f, 1.0f},
        {{KeyCode::S}, 0.0f, -1.0f},
        {{KeyCode::Down, KeyCode::Left}, -1.0f, -1.0f},
    };
    for (const auto& c : cases) {
        // The address difference gives the row's index, since c is a reference into the array; a
        // copy would break it.
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
        Input fresh;
        fresh.beginFrame();
        for (KeyCode key : c.held) {
            fresh.setKey(key, true);
        }
        // Exact comparison is fine because raw axes jump straight to -1, 0 or 1. Opposite keys
        // cancel out, as A with D gives 0, and two keys for the same direction still give 1, not
        // 2.
        EXPECT_EQ(fresh.GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(fresh.GetAxisRaw("Vertical"), c.vertical);
    }
}

TEST_F(InputTest, AnAxisOverrideWinsOverTheKeysUntilCleared) {
    input.beginFrame();
    input.setKey(KeyCode::D, true);
    input.setAxisOverride("Horizontal", -0.25f);
    EXPECT_EQ(input.GetAxis("Horizontal"), -0.25f);
    // An override of 0 is still an override: D is held, yet the axis must read 0 and not fall back
    // to the key.
    input.setAxisOverride("Horizontal", 0.0f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);

    input.clearAxisOverride("Horizontal");
    // D was never released, so its full value is back as soon as the override is gone.
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
}

TEST_F(InputTest, MouseAxesFollowPointerMotionOfThisFrameOnly) {
    input.beginFrame();
    input.addPointerMotion(10.0f, 4.0f);
    input.addPointerMotion(5.0f, 1.0f);
    // Motion within a frame adds up and is scaled by 0.1: (10 + 5) * 0.1 = 1.5 across, and (4 + 1)
    // * 0.1 = 0.5 down, with the sign turned.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 1.5f);
    // Moving the mouse down the screen reads as a negative "Mouse Y".
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -0.5f);

    input.beginFrame();
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);

    // Placing the pointer sets a position without counting as motion, so a jump does not swing
    // whatever follows the mouse axes.
    input.setPointer(300.0f, 200.0f);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
    input.setAxisOverride("Mouse Y", 2.0f);
    EXPECT_EQ(input.GetAxis("Mouse Y"), 2.0f);
}

TEST_F(InputTest, AnUnknownAxisReadsZeroAndIsLoggedOncePerName) {
    for (int frame = 0; frame < 3; ++frame) {
        input.beginFrame();
        // Read in three frames next to a second bad name, to show that the single log entry is
        // kept per name and not for all unknown axes together.
        EXPECT_EQ(input.GetAxis("Horizonal"), 0.0f);
        EXPECT_EQ(input.GetAxis("Jump"), 0.0f);
    }
    EXPECT_EQ(Log::countContaining("unknown axis \"Horizonal\""), 1u);
    EXPECT_EQ(Log::countContaining("unknown axis \"Jump\""), 1u);

    // Names are case-sensitive for writers too, and the log says that the value was dropped.
    input.setAxisOverride("horizontal", 1.0f);
    EXPECT_TRUE(Log::contains("setAxisOverride: unknown axis \"horizontal\" ignored"));
}

TEST_F(InputTest, MousePositionCountsFromTheBottomLeftAndKeepsTheTopLeftForm) {
    input.setPointer(10.0f, 0.0f);
    EXPECT_EQ(input.mousePosition().x, 10.0f);
    // With no height set, the flip uses 720 rows: 720 - 1 - 0 = 719. The extra 1 makes the bottom
    // row 0, as in the next case, where 100 - 1 - 99 = 0.
    EXPECT_EQ(input.mousePosition().y, 719.0f);
    EXPECT_EQ(input.pointerTopLeft().y, 0.0f);

    input.setScreenHeight(100);
    input.setPointer(20.0f, 99.0f);
    EXPECT_EQ(input.mousePosition().x, 20.0f);
    EXPECT_EQ(input.mousePosition().y, 0.0f);

    // A height of 0 is refused and 100 stays in force, so y is still 0; using it would give 0 - 1
    // - 99 = -100.
    input.setScreenHeight(0);
    EXPECT_TRUE(Log::contains("ignored a screen height of 0"));
    EXPECT_EQ(input.mousePosition().y, 0.0f);
}

TEST_F(InputTest, ATouchGoesThroughItsPhasesFrameByFrame) {
    input.setScreenHeight(100);
    input.beginFrame();
    // Touches come in with y counted from the top and are read from the bottom: 100 - 1 - 20 = 79.
    input.beginTouch(7, 10.0f, 20.0f);
    ASSERT_EQ(input.touchCount(), 1);
    Touch touch = input.GetTouch(0);
    EXPECT_EQ(touch.fingerId, 7);
    EXPECT_EQ(touch.phase, TouchPhase::Began);
    EXPECT_EQ(touch.position.x, 10.0f);
    EXPECT_EQ(touch.position.y, 79.0f);

    input.beginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

    input.beginFrame();
    // The finger goes from y 20 to 10 counted from the top, which is 79 to 89 from the bottom,
    // hence a delta of +10.
    input.moveTouch(7, 15.0f, 10.0f);
    touch = input.GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    EXPECT_EQ(touch.deltaPosition.x, 5.0f);
    EXPECT_EQ(touch.deltaPosition.y, 10.0f);  // up the screen

    input.beginFrame();
    // An ended touch still counts for the rest of this frame, so that its last phase can be read,
    // and is dropped by the next beginFrame().
    input.endTouch(7);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.touchCount(), 1);

    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, ATapWithinOneFrameShowsBeganThenEndedOrCanceled) {
    // Both rounds use finger 1 on the same Input, which works because the finished touch is gone
    // by the end of each round; a leftover one would make beginTouch() refuse the finger.
    for (TouchPhase finish : {TouchPhase::Ended, TouchPhase::Canceled}) {
        input.beginFrame();
        input.beginTouch(1, 5.0f, 5.0f);
        if (finish == TouchPhase::Ended) {
            input.endTouch(1);
        } else {
            input.cancelTouch(1);
        }
        // Began hides the end that came in the same frame; Ended or Canceled follows one frame
        // later, so neither phase is lost.
        EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
        input.beginFrame();
        ASSERT_EQ(input.touchCount(), 1);
        EXPECT_EQ(input.GetTouch(0).phase, finish);
        input.beginFrame();
        EXPECT_EQ(input.touchCount(), 0);
    }
}

TEST_F(InputTest, ThePointerFollowsTheFirstTouchOnly) {
    input.beginFrame();
    input.beginTouch(1, 10.0f, 10.0f);
    input.beginTouch(2, 50.0f, 50.0f);
    EXPECT_EQ(input.pointerTopLeft().x, 10.0f);
    // The second finger moves its own touch but must leave the pointer with the first one.
    input.moveTouch(2, 60.0f, 60.0f);
    EXPECT_EQ(input.pointerTopLeft().x, 10.0f);
    input.moveTouch(1, 30.0f, 40.0f);
    EXPECT_EQ(input.pointerTopLeft().x, 30.0f);
    EXPECT_EQ(input.pointerTopLeft().y, 40.0f);
}

TEST_F(InputTest, BadTouchCallsAreLoggedAndChangeNothing) {
    input.beginFrame();
    // An index out of range gives a Touch with finger -1 instead of failing, so callers can detect
    // it.
    EXPECT_EQ(input.GetTouch(0).fingerId, -1);
    EXPECT_TRUE(Log::contains("GetTouch(0) with 0 touches"));

    input.moveTouch(3, 1.0f, 1.0f);
    input.endTouch(3);
    EXPECT_TRUE(Log::contains("moveTouch: finger 3 is not on the screen"));
    EXPECT_TRUE(Log::contains("endTouch: finger 3 is not on the screen"));

    input.beginTouch(4, 1.0f, 1.0f);
    // The repeated begin is ignored as a whole: the count stays at 1 and the position keeps the
    // first call's x of 1, not 9.
    input.beginTouch(4, 9.0f, 9.0f);
    EXPECT_TRUE(Log::contains("beginTouch: finger 4 is already on the screen"));
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position.x, 1.0f);
}

TEST_F(InputTest, ControlButtonsHaveTheSameEdgesAsKeys) {
    // Read before any frame or write, so a control that was never set must simply read as
    // released.
    EXPECT_EQ(controlEdges(input, "Fire1"), (Edges{false, false, false}));

    input.beginFrame();
    input.setControlButton("Fire1", true);
    EXPECT_EQ(controlEdges(input, "Fire1"), (Edges{true, true, false}));
    EXPECT_EQ(controlEdges(input, "Run"), (Edges{false, false, false}));

    input.beginFrame();
    EXPECT_EQ(controlEdges(input, "Fire1"), (Edges{true, false, false}));
    input.setControlButton("Fire1", false);
    EXPECT_EQ(controlEdges(input, "Fire1"), (Edges{false, false, true}));

    input.beginFrame();
    // A tap on a control is spread over two frames just as for keys, with the release reported
    // after the next beginFrame().
    input.setControlButton("Jump", true);
    input.setControlButton("Jump", false);
    EXPECT_EQ(controlEdges(input, "Jump"), (Edges{true, true, false}));
    input.beginFrame();
    EXPECT_EQ(controlEdges(input, "Jump"), (Edges{false, false, true}));
}

TEST_F(InputTest, ControlSticksKeepTheirLastValue) {
    EXPECT_EQ(input.getControlStick("Move").x, 0.0f);
    input.setControlStick("Move", 0.5f, -1.0f);
    // Unlike pointer motion, a stick's value survives the frame change and stays until it is set
    // again; a stick never set reads 0.
    input.beginFrame();
    EXPECT_EQ(input.getControlStick("Move").x, 0.5f);
    EXPECT_EQ(input.getControlStick("Move").y, -1.0f);
    EXPECT_EQ(input.getControlStick("Look").x, 0.0f);
}

}  // namespace
}  // namespace platform
