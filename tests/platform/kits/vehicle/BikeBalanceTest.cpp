/*
 * Checks that a bike stays up while ridden, leans on its stand while parked, and falls once
 * nothing balances it. The tests set the rider's controls or the traffic component's vehicle
 * status, let physics run, and read the roll of the body separately from the lean of the visible
 * frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/platform/kits/vehicle/VehicleFixture.h"

namespace testing_support {
namespace {

class BikeBalance : public VehicleFixture {
  protected:
    // The cast is unchecked, so it may only be used on a vehicle made by bike().
    static platform::BikeController& controllerOf(const Vehicle& v) {
        return static_cast<platform::BikeController&>(*v.controller);
    }
};

TEST_F(BikeBalance, RiddenItStaysUprightThroughTurnsWhileItsFrameLeansIn) {
    Vehicle b = bike();
    platform::BikeController& rider = controllerOf(b);
    touch(1.0f, 0.0f, 0.0f);
    float noseUp = 0.0f;
    for (int s = 0; s < 200; ++s) {
        drive(0.02);
        // The height of the forward vector is the sine of the pitch, so the limit of 0.06 is about
        // 3.4 degrees.
        noseUp = std::max(noseUp, b.transform().forward().y);
    }
    EXPECT_GT(rider.speedKmh(), 40.0f);
    EXPECT_LT(std::fabs(rider.roll()), 2.0f);
    EXPECT_LT(noseUp, 0.06f);  // full throttle from standstill: no wheelie, hardly any squat

    for (const float steer : {1.0f, -1.0f}) {
        touch(0.5f, 0.0f, steer);
        drive(2.0);
        EXPECT_LT(std::fabs(rider.roll()), 5.0f);
        // Multiplying by the steer folds both directions into one check: steer 1 with lean -10 and
        // steer -1 with lean 10 both give 10.
        EXPECT_GT(-rider.lean() * steer, 3.0f);  // right turn leans right (negative)
        EXPECT_EQ(b.wheels->wheelsOnGround(), 2);
        // One rendered frame passes the controller's lean on to the wheels' visual lean.
        step(1, 1.0 / 60.0);
        EXPECT_FLOAT_EQ(b.wheels->visualLean, rider.lean());
    }
}

TEST_F(BikeBalance, ParkedItRestsOnItsStandAndWithTheControllerOffItFalls) {
    Vehicle b = bike();
    platform::BikeController& rider = controllerOf(b);
    rider.gameObject().AddComponent<platform::TrafficVehicle>().vehicleStatus =
        platform::VehicleStatus::EmptyOff;
    drive(3.0);
    EXPECT_NEAR(rider.roll(), rider.standLean, 2.0f);

    // Without the controller nothing holds the bike at its stand angle, so gravity tips it over.
    rider.setEnabled(false);
    drive(4.0);
    EXPECT_GT(std::fabs(rider.roll()), 45.0f);
}

TEST_F(BikeBalance, GettingOnAFallenBikePicksItUp) {
    Vehicle b = bike();
    auto& traffic = b.object->AddComponent<platform::TrafficVehicle>();
    traffic.vehicleStatus = platform::VehicleStatus::EmptyOn;
    // A turn of 80 degrees about the forward axis lays the bike on its side.
    b.transform().setRotation(platform::AngleAxis(80.0f, platform::vec3::forward));
    drive(2.0);
    ASSERT_GT(std::fabs(controllerOf(b).roll()), 60.0f);

    // Only the change of status makes the controller right the bike; the test never touches the
    // rotation again.
    traffic.vehicleStatus = platform::VehicleStatus::Player;
    touch(0.3f, 0.0f, 0.0f);
    drive(1.0);
    EXPECT_LT(std::fabs(controllerOf(b).roll()), 5.0f);
}

}  // namespace
}  // namespace testing_support
