#include <gtest/gtest.h>

#include "tests/platform/kits/vehicle/VehicleFixture.h"

namespace testing_support {
namespace {

using platform::Vector3;

class CarDriving : public VehicleFixture {};

TEST_F(CarDriving, FullThrottleOnFlatGroundReachesASaneTopSpeedStraightAndLevel) {
    Vehicle c = car();
    drive(1.0);
    EXPECT_EQ(c.wheels->wheelsOnGround(), 4);
    EXPECT_NEAR(c.transform().position().y, 0.0f, 0.02f);  // rests with its origin on the ground

    touch(1.0f, 0.0f, 0.0f);
    drive(5.0);
    EXPECT_GT(c.controller->speedKmh(), 60.0f);
    drive(35.0);
    const float top = c.controller->speedKmh();
    drive(5.0);
    EXPECT_NEAR(c.controller->speedKmh(), top, 2.0f);  // it has levelled off
    EXPECT_GT(top, 120.0f);
    EXPECT_LT(top, 260.0f);
    EXPECT_NEAR(c.transform().position().x, 0.0f, 0.5f);
    EXPECT_GT(c.transform().up().y, 0.99f);
}

}  // namespace
}  // namespace testing_support
