/*
 * Checks how on-screen touch zones turn fingers, mouse presses and script commands into named
 * buttons, sticks and axes. A test hands events to the fixture, which runs a frame: its input hook
 * begins the frame, delivers the queued events and then applies the script. The test reads the
 * outcome from the input by control name and from the controller by zone index. Down and up
 * readings last a single frame, so the number of frames between an event and an expectation is
 * part of what is checked. Zone indices and pixel positions refer to the fixture's layout in 1280
 * × 720 reference pixels.
 */
#include "platform/kits/TouchController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/kits/TouchControlSystem.h"
#include "tests/platform/kits/TouchFixture.h"

namespace platform {
namespace {

using kits_testing::TouchFixture;

// The three per-frame readings of one named control.
struct Edges {
    // True for as long as the press lasts, whereas down and up are true just in the frame where it
    // starts or ends.
    bool held;
    bool down;
    bool up;
    bool operator==(const Edges&) const = default;
};

// Lets a failed EXPECT_EQ print the three readings by name instead of raw bytes; it sits in the
// namespace of Edges so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Edges& e) {
    return out << "{held " << e.held << ", down " << e.down << ", up " << e.up << "}";
}

// The touch helpers each run one whole frame, so an edge read straight after a call belongs to
// that event's frame. Two events that must share a frame have to go into a single frame() callback
// instead.
class TouchControllerTest : public TouchFixture {
  protected:
    Edges control(const char* name) const {
        return {input->getControlButton(name), input->getControlButtonDown(name),
                input->getControlButtonUp(name)};
    }
    void touchDown(int finger, float x, float y) {
        frame([=](Input& in) { in.beginTouch(finger, x, y); });
    }
    void touchMove(int finger, float x, float y) {
        frame([=](Input& in) { in.moveTouch(finger, x, y); });
    }
    void touchUp(int finger) {
        frame([=](Input& in) { in.endTouch(finger); });
    }
    TouchZone& zoneNamed(const char* name) { return *controller->zone(controller->findZone(name)); }
};

TEST_F(TouchControllerTest, ATouchInsideAButtonZonePressesItsNamedButtonAndOutsideDoesNot) {
    // Fire1 covers x from 1080 to 1240 and y from 500 to 660, with the left and top edges inside
    // and the right and bottom edges outside. The rows probe both sides of those borders.
    const struct {
        float x;
        float y;
        bool presses;
    } touches[] = {
        {1160, 580, true},   // the middle of Fire1
        {1080, 500, true},   // its top-left corner is inside
        {1239, 659, true},   // the last pixel inside
        {1240, 580, false},  // the right edge is outside
        {1160, 660, false},  // so is the bottom edge
        {1079, 580, false},  // just left of it
        {600, 600, false},   // an empty part of the screen
    };
    // A fresh finger id per row keeps a row from depending on what the controller remembers of an
    // earlier finger.
    int finger = 0;
    for (const auto& t : touches) {
        SCOPED_TRACE(::testing::Message() << "touch at " << t.x << ", " << t.y);
        ++finger;
        touchDown(finger, t.x, t.y);
        EXPECT_EQ(control("Fire1"), (Edges{t.presses, t.presses, false}));
        // A frame without events: the press goes on, but its down edge has to be gone.
        frame();
        EXPECT_EQ(control("Fire1"), (Edges{t.presses, false, false}));
        touchUp(finger);
        // The up edge may appear only for a touch that pressed the button, hence t.presses rather
        // than true.
        EXPECT_EQ(control("Fire1"), (Edges{false, false, t.presses}));
        frame();
        EXPECT_EQ(control("Fire1"), (Edges{false, false, false}));
    }
    EXPECT_EQ(control("Jump"), (Edges{false, false, false}));
}

TEST_F(TouchControllerTest, AButtonStaysPressedWhileItsFingerSlidesOffAndCancelLetsGo) {
    touchDown(1, 1160, 580);
    // (600, 100) lies outside Fire1, so the press belongs to the finger that began it and not to
    // the finger's present position.
    touchMove(1, 600, 100);
    EXPECT_TRUE(input->getControlButton("Fire1"));
    // A cancelled touch has to end in an ordinary up edge, or game code waiting for the release
    // would see the button stuck.
    frame([](Input& in) { in.cancelTouch(1); });
    EXPECT_TRUE(input->getControlButtonUp("Fire1"));
}

TEST_F(TouchControllerTest, AHiddenZoneTakesNoTouchAndHidingOneLetsGoOfItsFinger) {
    controller->setHidden(1, true);
    touchDown(1, 1160, 580);
    EXPECT_FALSE(input->getControlButton("Fire1"));
    EXPECT_FALSE(controller->zone(1)->pressed());
    // Finger 1 is lifted while the zone is still hidden, so the second half starts with no finger
    // down.
    touchUp(1);
    frame();

    controller->setHidden(1, false);
    touchDown(2, 1160, 580);
    EXPECT_TRUE(input->getControlButtonDown("Fire1"));
    // The game hides the zone under the finger (as a layout switch does): the press ends.
    controller->zone(1)->hide = true;
    // No touch event is delivered here; the controller has to notice the changed hide flag by
    // itself and end the press in this frame.
    frame();
    EXPECT_EQ(control("Fire1"), (Edges{false, false, true}));
    EXPECT_FALSE(controller->zone(1)->pressed());
    // Showing it again does not bring back a finger it let go of.
    controller->zone(1)->hide = false;
    // (1170, 590) is inside the visible zone again, so a move alone must not start a press; that
    // takes a new touch.
    touchMove(2, 1170, 590);
    EXPECT_FALSE(input->getControlButton("Fire1"));
}

TEST_F(TouchControllerTest, AZoneWithItsButtonSwitchedOffTakesTheTouchButReportsNoButton) {
    controller->setButtonEnabled(2, false);
    // The middle of zone 2, which spans 900 to 1020 by 560 to 680. The zone is visible, so it
    // still claims the finger.
    touchDown(1, 960, 620);
    EXPECT_TRUE(controller->zone(2)->pressed());
    EXPECT_FALSE(controller->zone(2)->reportsButton());
    EXPECT_EQ(control("SwichControlShoot"), (Edges{false, false, false}));

    // Switched on under the held finger, it reports the press from then on.
    controller->setButtonEnabled(2, true);
    // The finger landed a frame earlier, yet the down edge comes now, because the named button
    // first becomes held in this frame.
    frame();
    EXPECT_EQ(control("SwichControlShoot"), (Edges{true, true, false}));
}

TEST_F(TouchControllerTest, AJoystickDragReportsAClampedVectorAndReleasesToTheCentre) {
    // The finger comes down at (190, 550), the middle of "Move"; the stick radius is 100 px.
    const struct {
        // dx and dy are screen pixels with y growing downwards, while x and y are the stick's
        // reading with y growing upwards. Within 100 px the offset is divided by 100, so (-30, 40)
        // reads (-0.3, -0.4). Beyond that the length is cut to 1 and the direction kept: (300,
        // 400) is 500 px long and reads (0.6, -0.8).
        float dx;
        float dy;
        float x;
        float y;
    } drags[] = {
        {0, 0, 0, 0},
        {50, 0, 0.5f, 0},
        {0, -100, 0, 1},
        {-30, 40, -0.3f, -0.4f},
        {300, 0, 1, 0},
        {300, 400, 0.6f, -0.8f},
        {-1000, -1000, -0.70711f, 0.70711f},
    };
    touchDown(1, 190, 550);
    EXPECT_TRUE(controller->zone(0)->pressed());
    EXPECT_EQ(controller->zone(0)->stickCentre().x, 190.0f);
    for (const auto& d : drags) {
        SCOPED_TRACE(::testing::Message() << "drag by " << d.dx << ", " << d.dy);
        // Offsets count from where the finger came down, not from the previous row, so the rows do
        // not add up.
        touchMove(1, 190 + d.dx, 550 + d.dy);
        EXPECT_NEAR(input->getControlStick("Move").x, d.x, 1e-4f);
        EXPECT_NEAR(input->getControlStick("Move").y, d.y, 1e-4f);
        EXPECT_NEAR(input->getControlAxis("Horizontal"), d.x, 1e-4f);
        EXPECT_NEAR(input->getControlAxis("Vertical"), d.y, 1e-4f);
        // The length is checked as well as the parts, since clamping x and y separately would let
        // a diagonal reach 1.41. The small allowance covers float rounding.
        EXPECT_LE(std::hypot(controller->zone(0)->stick().x, controller->zone(0)->stick().y),
                  1.0f + 1e-6f);
    }
    touchUp(1);
    // Compared exactly: a released stick must read zero, as a tiny remainder would keep the
    // character creeping.
    EXPECT_EQ(input->getControlStick("Move").x, 0.0f);
    EXPECT_EQ(input->getControlStick("Move").y, 0.0f);
    EXPECT_EQ(input->getControlAxis("Horizontal"), 0.0f);
    EXPECT_EQ(input->getControlAxis("Vertical"), 0.0f);
    EXPECT_FALSE(controller->zone(0)->pressed());
}

TEST_F(TouchControllerTest, TwoFingersWorkTwoZonesAndASecondFingerOnAHeldZoneDoesNothing) {
    // Both fingers come down within the same frame, so the controller has to assign two touches to
    // two zones in one pass.
    frame([](Input& in) {
        in.beginTouch(1, 190, 550);
        in.beginTouch(2, 1160, 580);
    });
    // 100 px to the right of the start is the full stick radius, which gives exactly 1 on the
    // axis.
    touchMove(1, 290, 550);
    EXPECT_TRUE(input->getControlButton("Fire1"));
    EXPECT_NEAR(input->getControlAxis("Horizontal"), 1.0f, 1e-6f);

    // Finger 2 already holds Fire1. Finger 3 neither takes the zone over nor ends the press when
    // it lifts; the release has to come from finger 2.
    touchDown(3, 1100, 520);  // a second finger on Fire1
    touchUp(3);
    EXPECT_TRUE(input->getControlButton("Fire1"));
    touchUp(2);
    EXPECT_TRUE(input->getControlButtonUp("Fire1"));
    // Letting go of the button leaves the stick under finger 1 at its last deflection, although
    // that finger sent no new move.
    EXPECT_NEAR(input->getControlAxis("Horizontal"), 1.0f, 1e-6f);
}

TEST_F(TouchControllerTest, WhereZonesOverlapTheOneDrawnOnTopTakesTheTouch) {
    // A later zone over Fire1's left half is drawn on top of it.
    const int top = controller->addZone(TouchFixture::button("punch", {1080, 500, 80, 160}));
    // x = 1100 lies in both zones, as punch covers 1080 to 1160 and Fire1 covers 1080 to 1240.
    touchDown(1, 1100, 580);
    EXPECT_TRUE(input->getControlButton("punch"));
    EXPECT_FALSE(input->getControlButton("Fire1"));
    touchUp(1);
    frame();

    // Hidden, it lets the touch through to the zone beneath.
    controller->setHidden(top, true);
    // The same point as before with a new finger, so the hidden flag is the only thing that
    // changed the outcome.
    touchDown(2, 1100, 580);
    EXPECT_FALSE(input->getControlButton("punch"));
    EXPECT_TRUE(input->getControlButton("Fire1"));
}

TEST_F(TouchControllerTest, ZonesKeepTheirShapeAndCornerOnEveryScreenShape) {
    // Fire (1080, 500, 160 × 160) sits bottom-right: it keeps its distance to the right and
    // bottom edges, scaled by the geometric mean of the two axes' factors. The look zone
    // spans the reference's middle line vertically (0 to 400) and stretches along that axis.
    const struct {
        // Worked for 800 × 600: the scale is sqrt(0.625 × 0.8333) = 0.7217, so Fire1 is 160 ×
        // 0.7217 = 115.47 wide. Its right margin of 40 becomes 28.87, giving x = 800 - 28.87 -
        // 115.47 = 655.66. Look stretches vertically instead, so its height is 400 × 600 / 720 =
        // 333.33. On the portrait phone the two factors, 0.5625 and 1.7778, multiply to 1, so
        // sizes do not change.
        int width;
        int height;
        TouchRect fire;
        TouchRect look;
        // Stick deflection for 100 screen pixels of drag. The stick radius grows with the zones,
        // so this is one over the uniform scale.
        float stickPerHundredPixels;
    } screens[] = {
        {1280, 720, {1080, 500, 160, 160}, {640, 0, 640, 400}, 1.0f},
        {2560, 1440, {2160, 1000, 320, 320}, {1280, 0, 1280, 800}, 0.5f},
        {1920, 1080, {1620, 750, 240, 240}, {960, 0, 960, 600}, 1.0f / 1.5f},
        // A portrait phone: the same pixel sizes, in the same corners.
        {720, 1280, {520, 1060, 160, 160}, {80, 0, 640, 711.11f}, 1.0f},
        // 800 × 600: factors 0.625 and 0.833, a uniform scale of about 0.7217.
        {800,
         600,
         {655.66f, 441.23f, 115.47f, 115.47f},
         {338.12f, 0, 461.88f, 333.33f},
         1.0f / 0.7217f},
    };
    // Counted up before use, so the rows take ids from 11 on, two per screen, and none repeats.
    int finger = 10;
    for (const auto& s : screens) {
        SCOPED_TRACE(::testing::Message() << s.width << "x" << s.height);
        screen->width = s.width;
        screen->height = s.height;
        // The input keeps a screen height of its own, so a resize has to be told to it as well as
        // to the Screen.
        input->setScreenHeight(s.height);
        for (const auto& [zone, expected] : {std::pair{1, s.fire}, std::pair{3, s.look}}) {
            const TouchRect got = controller->screenRect(zone);
            EXPECT_NEAR(got.x, expected.x, 0.02f) << zone;
            EXPECT_NEAR(got.y, expected.y, 0.02f) << zone;
            EXPECT_NEAR(got.width, expected.width, 0.02f) << zone;
            EXPECT_NEAR(got.height, expected.height, 0.02f) << zone;
        }

        const TouchRect fire = controller->screenRect(1);
        // The last pixel inside the corner; this fails if touches are still tested against the
        // zone's place on the previous screen.
        touchDown(++finger, fire.x + fire.width - 1, fire.y + fire.height - 1);
        EXPECT_TRUE(input->getControlButton("Fire1"));
        touchUp(finger);

        const TouchRect move = controller->screenRect(0);
        const float cx = move.x + move.width / 2;
        const float cy = move.y + move.height / 2;
        touchDown(++finger, cx, cy);
        touchMove(finger, cx + 20, cy);
        // The drag is 20 px on every screen: at 1920 × 1080 the radius is 150 px, so the stick
        // reads 20 / 150 = 0.133.
        EXPECT_NEAR(input->getControlStick("Move").x, 0.2f * s.stickPerHundredPixels, 1e-4f);
        touchUp(finger);
        frame();
    }
    // At twice the reference size the reference position is no longer on the button.
    screen->width = 2560;
    screen->height = 1440;
    input->setScreenHeight(1440);
    // At this size Fire1 starts at (2160, 1000), so its old reference position has to miss.
    touchDown(99, 1100, 520);
    EXPECT_FALSE(input->getControlButton("Fire1"));
}

TEST_F(TouchControllerTest, TheMouseWorksTheZonesAndItsPressFiresNothingElse) {
    frame([](Input& in) {
        // (1160, 400) is the middle of Jump. The press is meant to work that control and not the
        // ordinary Fire1 button, which a click elsewhere does fire, as the end of the test shows.
        in.setPointer(1160, 400);
        in.setPointerButton(0, true);
    });
    EXPECT_TRUE(input->getControlButtonDown("Jump"));
    // The raw mouse button stays readable during a captured press; it is the mapped button that is
    // held back.
    EXPECT_TRUE(input->GetMouseButton(0));
    EXPECT_TRUE(input->pointerCaptured());
    EXPECT_FALSE(input->GetButton("Fire1"));
    frame([](Input& in) { in.setPointerButton(0, false); });
    EXPECT_TRUE(input->getControlButtonUp("Jump"));
    // The release must not leak out either, or game code would get an up edge for a press it was
    // not told about.
    EXPECT_FALSE(input->GetButtonUp("Fire1"));
    frame();
    EXPECT_FALSE(input->pointerCaptured());

    // A drag of the look stick with the mouse turns through the stick, not the mouse motion.
    frame([](Input& in) {
        // The middle of Look. Moving 50 px right from here is half the stick radius, hence the 0.5
        // expected below.
        in.setPointer(960, 200);
        in.setPointerButton(0, true);
    });
    frame([](Input& in) {
        in.setPointer(1010, 200);
        // The motion is fed as a window would report it, so the zero read from GetAxis shows that
        // it is suppressed and not merely absent.
        in.addPointerMotion(50, 0);
    });
    EXPECT_NEAR(input->getControlAxis("Mouse X"), 0.5f, 1e-6f);
    EXPECT_EQ(input->GetAxis("Mouse X"), 0.0f);
    frame([](Input& in) { in.setPointerButton(0, false); });
    frame();

    // A click away from every zone is an ordinary click.
    frame([](Input& in) {
        in.setPointer(600, 600);
        in.setPointerButton(0, true);
    });
    EXPECT_FALSE(input->pointerCaptured());
    EXPECT_TRUE(input->GetButtonDown("Fire1"));
}

TEST_F(TouchControllerTest, AScriptedTouchPressesAZoneAsAFingerWould) {
    // Without a duration a scripted touch is held for one frame; Jump is held for 0.1 s.
    play("0 touch Fire1\n0 touch Jump 0.1\n");
    frame();
    EXPECT_EQ(control("Fire1"), (Edges{true, true, false}));
    EXPECT_TRUE(controller->zone(1)->pressed());
    frame();
    EXPECT_EQ(control("Fire1"), (Edges{false, false, true}));
    EXPECT_TRUE(input->getControlButton("Jump"));
    // The script's clock stood at 1/60 s after two frames. Six more bring it to 7/60 s, about
    // 0.117 s, which is past Jump's 0.1 s.
    step(6, kFrame);
    EXPECT_FALSE(input->getControlButton("Jump"));
}

TEST_F(TouchControllerTest, AScriptedPressOfAHiddenZoneIsIgnoredWithALogLine) {
    controller->setHidden(2, true);
    play("0 touch SwichControlShoot 1\n");
    frame();
    frame();
    EXPECT_EQ(control("SwichControlShoot"), (Edges{false, false, false}));
    EXPECT_FALSE(controller->zone(2)->pressed());
    EXPECT_TRUE(
        logged("touch \"SwichControlShoot\": the touch zone is hidden, so the press is "
               "ignored as a finger's would be"));
    // Shown while the script would still hold it: like a finger, the press is not replayed.
    controller->setHidden(2, false);
    // The clock is at 2/60 s here, well inside the scripted second, so the press has been dropped
    // and not just run out.
    frame();
    EXPECT_FALSE(input->getControlButton("SwichControlShoot"));
}

TEST_F(TouchControllerTest, ScriptedPressesThatNoFingerCouldMakeAreLogged) {
    const struct {
        const char* script;
        const char* logLine;
    } cases[] = {
        {"0 touch kick\n", "touch \"kick\": no touch zone has that name; ignored"},
        {"0 stick Fire1 1 0\n",
         "stick \"Fire1\": that touch zone is a button, not a joystick; ignored"},
        {"0 stick Steer 1 0\n", "stick \"Steer\": no touch zone has that name; ignored"},
    };
    for (const auto& c : cases) {
        // The log is emptied for each case so that a line left by an earlier script cannot satisfy
        // the check.
        Log::clear();
        play(c.script);
        frame();
        EXPECT_TRUE(logged(c.logLine)) << c.script;
    }
    // An ignored command must not write a control under the unknown name either.
    EXPECT_FALSE(input->getControlButton("kick"));
    EXPECT_FALSE(input->getControlButton("Fire1"));

    controller->setHidden(0, true);
    play("0 stick Move 1 0\n");
    frame();
    EXPECT_TRUE(logged("stick \"Move\": the joystick is hidden"));
    EXPECT_EQ(input->getControlAxis("Horizontal"), 0.0f);
}

TEST_F(TouchControllerTest, AScriptedPressOfASwitchedOffZoneReportsNoButton) {
    controller->setButtonEnabled(1, false);
    play("0 touch Fire1\n");
    frame();
    // The zone takes the scripted press as it would a finger, and only the named button is
    // withheld; the log line tells the script's author why nothing happened.
    EXPECT_TRUE(controller->zone(1)->pressed());
    EXPECT_FALSE(input->getControlButton("Fire1"));
    EXPECT_TRUE(logged("touch \"Fire1\": the zone's button is switched off"));
}

TEST_F(TouchControllerTest, AScriptedStickIsClampedLikeADragAndCentresAfterItsSeconds) {
    // The request (0.5, 1) is 1.118 long and is scaled to (0.447, 0.894). Script values count y
    // upwards already, unlike the pixels of a drag. Look has no duration and therefore stays
    // deflected.
    play("0 stick Move 0.5 1 0.5\n0 stick Look -0.25 0\n");
    frame();
    EXPECT_NEAR(input->getControlStick("Move").x, 0.5f / std::hypot(0.5f, 1.0f), 1e-6f);
    EXPECT_NEAR(input->getControlAxis("Vertical"), 1.0f / std::hypot(0.5f, 1.0f), 1e-6f);
    EXPECT_EQ(input->getControlAxis("Mouse X"), -0.25f);
    EXPECT_TRUE(controller->zone(0)->pressed());
    // Thirty more frames take the clock from 0 to 0.5 s, the moment at which Move's hold ends.
    step(30, kFrame);
    EXPECT_EQ(input->getControlAxis("Vertical"), 0.0f);
    EXPECT_FALSE(controller->zone(0)->pressed());
    EXPECT_EQ(input->getControlAxis("Mouse X"), -0.25f);
}

TEST_F(TouchControllerTest, DisablingTheControllerLetsGoOfEverythingAndScriptsWriteDirectly) {
    touchDown(1, 1160, 580);
    frame([](Input& in) { in.beginTouch(2, 190, 550); });
    touchMove(2, 190, 450);
    // Asserted rather than expected, because the checks after the switch-off mean nothing unless
    // both controls were held before it.
    ASSERT_TRUE(input->getControlButton("Fire1"));
    ASSERT_EQ(input->getControlAxis("Vertical"), 1.0f);

    // The readings below follow without a frame in between, so disabling has to release the
    // controls at once.
    controller->setEnabled(false);
    EXPECT_TRUE(input->getControlButtonUp("Fire1"));
    EXPECT_EQ(input->getControlAxis("Vertical"), 0.0f);
    EXPECT_EQ(input->getControlStick("Move").y, 0.0f);
    EXPECT_EQ(input->controlRouter(), nullptr);
    touchUp(1);

    // With no controller a scripted touch writes the named control itself.
    play("0 touch SwichControlShoot\n");
    // A hidden zone would block the scripted press if the controller still routed it; the press
    // getting through shows that the zones are no longer consulted.
    controller->setHidden(2, true);
    frame();
    EXPECT_TRUE(input->getControlButton("SwichControlShoot"));
}

TEST_F(TouchControllerTest, ZoneIndicesOutOfRangeAreLoggedAndChangeNothing) {
    // Five zones make 0 to 4 the valid indices, so 5 is the first one past the end. Callers get a
    // null pointer and have to check for it.
    EXPECT_EQ(controller->zone(5), nullptr);
    controller->setHidden(-1, true);
    controller->setButtonEnabled(7, false);
    // The fallback for a bad index is an empty rectangle, which has no area to hit.
    EXPECT_EQ(controller->screenRect(9), TouchRect{});
    EXPECT_TRUE(logged("TouchController zone: there is no touch zone 5 (5 zones)"));
    EXPECT_TRUE(logged("TouchController setHidden: there is no touch zone -1"));
    EXPECT_TRUE(logged("TouchController setButtonEnabled: there is no touch zone 7"));
    // An unknown name is an ordinary answer of -1, which itself is not a valid index to pass on.
    EXPECT_EQ(controller->findZone("kick"), -1);
    EXPECT_EQ(controller->findZone("Look"), 3);
}

}  // namespace
}  // namespace platform
