#include "platform/kits/CrossPlatformInput.h"

#include <gtest/gtest.h>

#include "tests/platform/kits/TouchFixture.h"

namespace platform {
namespace {

class CrossPlatformInputTest : public kits_testing::TouchFixture {
  protected:
    CrossPlatformInput reader() const { return CrossPlatformInput(*input); }
};

TEST_F(CrossPlatformInputTest, AnOffCentreJoystickWinsItsAxisAndTheKeysDriveItOtherwise) {
    frame([](Input& in) { in.setKey(KeyCode::D, true); });
    // The smoothed axis has eased for one frame, to 3 / 60 = 0.05, while the raw axis is at 1 at
    // once.
    EXPECT_NEAR(reader().GetAxis("Horizontal"), 3.0f / 60.0f, 1e-6f);
    EXPECT_EQ(reader().GetAxisRaw("Horizontal"), 1.0f);

    frame([](Input& in) { in.beginTouch(1, 190, 550); });
    // A finger resting at the stick's centre leaves the axis to the keys.
    EXPECT_EQ(reader().GetAxisRaw("Horizontal"), 1.0f);
    frame([](Input& in) { in.moveTouch(1, 140, 550); });
    // The finger is 50 px left of the centre at 190, half of the stick's travel. The joystick's
    // value replaces that of the held D key instead of being added to it.
    EXPECT_FLOAT_EQ(reader().GetAxis("Horizontal"), -0.5f);
    EXPECT_FLOAT_EQ(reader().GetAxisRaw("Horizontal"), -0.5f);
    EXPECT_EQ(reader().GetAxis("Vertical"), 0.0f);

    frame([](Input& in) { in.endTouch(1); });
    EXPECT_EQ(reader().GetAxisRaw("Horizontal"), 1.0f);
}

TEST_F(CrossPlatformInputTest, AJoystickOnlyAxisReadsZeroWhenCentredAndUnknownAxesAreLogged) {
    TouchZone steer = TouchFixture::joystick("Wheel", {400, 100, 200, 200}, "Steer", "");
    controller->addZone(steer);
    frame();
    // Having a zone is enough to make the axis name known, so a centred stick reads 0 without a
    // log line.
    EXPECT_EQ(reader().GetAxis("Steer"), 0.0f);
    EXPECT_FALSE(logged("Steer"));
    frame([](Input& in) { in.beginTouch(1, 500, 200); });
    frame([](Input& in) { in.moveTouch(1, 550, 200); });
    EXPECT_FLOAT_EQ(reader().GetAxis("Steer"), 0.5f);

    EXPECT_EQ(reader().GetAxis("Horizonal"), 0.0f);
    EXPECT_TRUE(logged("GetAxis: unknown axis \"Horizonal\""));
}

TEST_F(CrossPlatformInputTest, AButtonIsHeldByItsZoneOrItsDevicesAndPressedOnce) {
    frame([](Input& in) { in.beginTouch(1, 1160, 400); });
    EXPECT_TRUE(reader().GetButtonDown("Jump"));
    // Space joins while the zone holds "Jump": no second press.
    frame([](Input& in) { in.setKey(KeyCode::Space, true); });
    EXPECT_TRUE(reader().GetButton("Jump"));
    EXPECT_FALSE(reader().GetButtonDown("Jump"));
    frame([](Input& in) { in.endTouch(1); });
    EXPECT_TRUE(reader().GetButton("Jump"));
    // Space still holds the button, so lifting the finger is no release. The up edge comes when
    // the last source lets go.
    EXPECT_FALSE(reader().GetButtonUp("Jump"));
    frame([](Input& in) { in.setKey(KeyCode::Space, false); });
    EXPECT_TRUE(reader().GetButtonUp("Jump"));

    // With no zone held, the devices press it on their own.
    frame([](Input& in) { in.setGamepadButton(GamepadButton::A, true); });
    EXPECT_TRUE(reader().GetButtonDown("Jump"));
}

TEST_F(CrossPlatformInputTest, ZoneOnlyButtonsReadWithoutComplaintAndUnknownNamesAreLogged) {
    frame([](Input& in) { in.beginTouch(1, 960, 620); });
    EXPECT_TRUE(reader().GetButtonDown("SwichControlShoot"));
    // "Look" is a joystick zone, so the name is known and simply reads as not held.
    EXPECT_FALSE(reader().GetButton("Look"));
    EXPECT_FALSE(logged("unknown button"));

    EXPECT_FALSE(reader().GetButton("Fier1"));
    EXPECT_TRUE(logged("GetButton: unknown button \"Fier1\""));
}

TEST_F(CrossPlatformInputTest, ZonesAreKnownFromTheMomentTheirControllerIsOnBeforeAFramePasses) {
    // As in the gameplay scene: the controls wake with their interface, and the player reads
    // them in that same frame, before the next input pass publishes anything.
    GameObject& canvas = world.CreateGameObject("Canvas");
    canvas.SetActive(false);
    auto& late = world.CreateGameObject("Late Controls", &canvas.transform())
                     .AddComponent<TouchController>();
    late.addZone(button("Run", {40, 250, 130, 100}));
    late.addZone(joystick("Wheel", {400, 100, 200, 200}, "Steer", ""));
    canvas.SetActive(true);
    EXPECT_FALSE(reader().GetButton("Run"));
    EXPECT_FALSE(reader().GetButtonDown("Run"));
    EXPECT_EQ(reader().GetAxis("Steer"), 0.0f);
    // A zone added to a controller that is already on is known at once too.
    late.addZone(button("kick", {950, 470, 130, 110}));
    EXPECT_FALSE(reader().GetButtonDown("kick"));
    EXPECT_FALSE(logged("unknown"));
}

}  // namespace
}  // namespace platform
