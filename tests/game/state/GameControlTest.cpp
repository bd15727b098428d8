/*
 * Runs GameControl inside a test world and checks the vehicle lockout, the control values and the
 * ways other code reaches them. Button methods write static values, which the driving input source
 * hands to the vehicle kit when it is read. Because those values are static, they survive the
 * component that set them.
 */
#include <gtest/gtest.h>

#include "game/state/AIContoller.h"
#include "game/state/GameControl.h"
#include "platform/core/World.h"
#include "platform/kits/vehicle/DriveInput.h"
#include "tests/support/GameFixture.h"

using game::ControlMode;
using game::GameControl;

namespace {

class ControlState : public testing_support::GameFixture {
  protected:
    GameControl& control = world.CreateGameObject("GameControl").AddComponent<GameControl>();
};

TEST_F(ControlState, PressesWithinTheLockoutChangeNothingUntilItHasRunDown) {
    control.GetInVehicle();
    EXPECT_TRUE(GameControl::driving);
    EXPECT_FLOAT_EQ(control.drivingTimer, 3.0f);

    stepSeconds(1.0);
    // About 2 of the 3 seconds are left, so the call is ignored.
    control.GetOutVehicle();  // still locked out: the player stays in
    EXPECT_TRUE(GameControl::driving);

    // 1.0 + 2.1 = 3.1 s, just past the 3 s lockout.
    stepSeconds(2.1);
    EXPECT_EQ(control.drivingTimer, 0.0f);  // never below 0
    control.GetOutVehicle();
    EXPECT_FALSE(GameControl::driving);
}

TEST_F(ControlState, LockoutStandsStillWhileTheGameIsPaused) {
    control.GetInVehicle();
    world.setTimeScale(0.0f);
    // Longer than the whole lockout, so a timer running on unscaled time would reach 0.
    stepSeconds(5.0);
    EXPECT_FLOAT_EQ(control.drivingTimer, 3.0f);
}

TEST_F(ControlState, ValuesOutliveTheSceneAndANewComponentBecomesManager) {
    EXPECT_EQ(GameControl::manager.get(), &control);
    control.shootBtn();
    control.VehicleSteer(-0.5f);
    world.Destroy(control.gameObject());
    // Once this step has run, `control` refers to a destroyed component, so the rest uses only the
    // statics and `next`.
    step();
    EXPECT_FALSE(GameControl::manager);
    EXPECT_TRUE(GameControl::isShooting);

    auto& next = world.CreateGameObject("GameControl").AddComponent<GameControl>();
    EXPECT_EQ(GameControl::manager.get(), &next);
    EXPECT_TRUE(GameControl::isShooting);
    EXPECT_FLOAT_EQ(GameControl::steerAmount, -0.5f);
    next.shootStop();
    EXPECT_FALSE(GameControl::isShooting);
}

TEST_F(ControlState, DrivingInputsReachTheVehicleKitOnlyInTouchMode) {
    control.VehicleAccelForward(0.75f);
    control.VehicleHandBrake(true);
    const auto* source = world.services().find<platform::DriveInputSource>();
    // An assertion, because the lines below call read through this pointer.
    ASSERT_TRUE(source && source->read);

    control.controlMode = ControlMode::simple;
    EXPECT_FALSE(source->read().touch);

    control.controlMode = ControlMode::touch;
    // The same source now answers differently: the mode is looked up at each read, not fixed when
    // the source was registered.
    const platform::DriveInput input = source->read();
    EXPECT_TRUE(input.touch);
    EXPECT_FLOAT_EQ(input.accelFwd, 0.75f);
    EXPECT_TRUE(input.brake);

    // The source belongs to the world: a second one (the next test's, say) drives by keys.
    platform::World other;
    EXPECT_EQ(other.services().find<platform::DriveInputSource>(), nullptr);
}

TEST_F(ControlState, ASwitchWithoutAVehicleCameraIsLogged) {
    world.CreateGameObject("AIControl").AddComponent<game::AIContoller>();
    step();
    control.CameraSwitch();
    EXPECT_TRUE(logged("CameraSwitch with no vehicle camera"));
}

TEST_F(ControlState, ButtonsReachTheOperationsByName) {
    // The flag is checked as well as the result, since true alone would not show that the named
    // method ran.
    EXPECT_TRUE(control.callOperation("shootBtn"));
    EXPECT_TRUE(GameControl::isShooting);
    EXPECT_TRUE(control.callOperation("Jumping"));
    EXPECT_TRUE(GameControl::jump);
}

}  // namespace
