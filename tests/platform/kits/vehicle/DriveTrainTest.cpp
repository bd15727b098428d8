/*
 * Runs a DriveTrain without a vehicle, feeding step() a time step, road speed, throttle and wheel
 * radius and reading back the drive force. Since a gear change takes time to finish, tests that
 * need a settled gear step repeatedly before they check the result.
 */
#include <gtest/gtest.h>

#include "platform/kits/vehicle/DriveTrain.h"

namespace {

using platform::DriveTrain;

TEST(DriveTrain, TheTorqueCurveJoinsItsPointsAndHoldsFlatBeyondThem) {
    DriveTrain train;
    train.engine.torqueCurve = {{1000.0f, 0.5f}, {3000.0f, 1.0f}, {5000.0f, 0.6f}};
    const struct {
        // Points in between are interpolated: 4000 lies halfway from 3000 (1.0) to 5000 (0.6),
        // giving 0.8.
        float rpm, factor;
    } cases[] = {{0.0f, 0.5f},    {1000.0f, 0.5f}, {2000.0f, 0.75f},
                 {3000.0f, 1.0f}, {4000.0f, 0.8f}, {9000.0f, 0.6f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(train.torqueFactor(c.rpm), c.factor, 1e-5f) << c.rpm;
    }
}

TEST(DriveTrain, NoDriveInNeutralNorWhileAGearChangesAndNoneAtTheLimiter) {
    DriveTrain train;
    EXPECT_GT(train.step(0.02f, 5.0f, 1.0f, 0.33f), 0.0f);
    train.selectGear(0);
    EXPECT_EQ(train.step(0.02f, 5.0f, 1.0f, 0.33f), 0.0f);
    train.selectGear(1);
    EXPECT_TRUE(train.shifting());
    EXPECT_EQ(train.step(0.02f, 5.0f, 1.0f, 0.33f), 0.0f);

    // The automatic would shift up at this speed; turned off, the box stays in first while one
    // second of steps completes the change.
    train.automatic = false;
    for (int i = 0; i < 50; ++i) {
        train.step(0.02f, 60.0f, 1.0f, 0.33f);  // first gear at 216 km/h: far past the limit
    }
    EXPECT_FLOAT_EQ(train.rpm(), train.engine.maxRPM);
    EXPECT_EQ(train.step(0.02f, 60.0f, 1.0f, 0.33f), 0.0f);
}

TEST(DriveTrain, ReverseDrivesBackwardAndGearsStayWithinTheBox) {
    DriveTrain train;
    train.selectGear(-1);
    for (int i = 0; i < 20; ++i) {
        train.step(0.02f, -2.0f, 1.0f, 0.33f);
    }
    EXPECT_LT(train.step(0.02f, -2.0f, 1.0f, 0.33f), 0.0f);
    train.shiftDown();
    EXPECT_EQ(train.gear(), -1);
    train.selectGear(99);
    EXPECT_EQ(train.gear(), train.topGear());
}

TEST(DriveTrain, TheAutomaticDoesNotHuntBetweenGearsAtASteadySpeed) {
    DriveTrain train;
    int changes = 0;
    int last = train.gear();
    for (int i = 0; i < 500; ++i) {
        train.step(0.02f, 20.0f, 0.5f, 0.33f);
        changes += train.gear() != last ? 1 : 0;
        last = train.gear();
    }
    // Climbing through the box needs no more changes than it has gears, so hunting during these
    // ten seconds would exceed the bound.
    EXPECT_LE(changes, train.topGear());
    EXPECT_GT(train.gear(), 1);
}

}  // namespace
