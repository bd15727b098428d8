/*
 * Checks the math helpers against values worked out by hand, covering scalars, angles, smoothing,
 * rotations and vectors. The conventions other code depends on are fixed here: +z is forward, +x
 * right and +y up, and Euler angles are in degrees. Rotations are mostly compared by what they do
 * or as equivalent quaternions, because different numbers can describe the same turn. Degenerate
 * input such as zero or opposite vectors is included.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Math.h"

using namespace platform;

namespace {

TEST(Angles, LerpAngleTakesTheShorterArc) {
    struct Case {
        float a, b, t, expected;
    };
    // The result is a plus the shortest signed difference times t, and it is not wrapped
    // afterwards. From -170 to 170 the short way is -20, which gives -190 and not 170.
    const Case cases[] = {
        {350.0f, 10.0f, 0.5f, 360.0f},  // through 0, not back through 180
        {10.0f, 350.0f, 0.5f, 0.0f},      {0.0f, 90.0f, 0.5f, 45.0f},
        {0.0f, 270.0f, 0.5f, -45.0f},     {0.0f, 90.0f, 2.0f, 90.0f},  // t clamps
        {-170.0f, 170.0f, 1.0f, -190.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LerpAngle(c.a, c.b, c.t), c.expected, 1e-4f) << c.a << " -> " << c.b;
    }
    EXPECT_NEAR(DeltaAngle(350.0f, 10.0f), 20.0f, 1e-4f);
    EXPECT_NEAR(DeltaAngle(10.0f, 350.0f), -20.0f, 1e-4f);
}

TEST(Scalars, ClampLerpAndMoveTowardsMeetKnownValues) {
    EXPECT_EQ(Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Clamp01(-1.0f), 0.0f);
    EXPECT_EQ(Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // A step larger than the distance left lands on the target instead of passing it.
    EXPECT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_TRUE(Approximately(MoveTowards(Vector3(0), Vector3(10, 0, 0), 4.0f), {4, 0, 0}));
}

TEST(SmoothDamp, ConvergesWithoutOvershootAndHoldsItsVelocityState) {
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    for (int i = 0; i < 300; ++i) {
        // The velocity is passed by reference and carries the motion from one call to the next, so
        // each smoothed value needs a variable of its own that is kept between frames.
        value = SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        EXPECT_LE(value, 10.0f);
        EXPECT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    // After one smooth time a critically damped spring has covered roughly 60 % of the way.
    float v = 0.0f;
    float x = 0.0f;
    for (int i = 0; i < 18; ++i) {
        x = SmoothDamp(x, 1.0f, v, 0.3f, 1.0f / 60.0f);
    }
    // Eighteen frames are 0.3 s. A critically damped spring of rate 2/0.3 is then at 1 - 3e^-2,
    // about 0.594.
    EXPECT_NEAR(x, 0.59f, 0.03f);

    Vector3 velocity3(0.0f);
    Vector3 p(0.0f);
    for (int i = 0; i < 300; ++i) {
        p = SmoothDamp(p, Vector3(3, 0, -4), velocity3, 0.2f, 1.0f / 60.0f);
    }
    EXPECT_TRUE(Approximately(p, {3, 0, -4}));
}

TEST(Rotations, EulerFollowsTheEngineAxesAndOrder) {
    EXPECT_TRUE(Approximately(Euler(0, 90, 0) * vec3::forward, vec3::right));  // yaw +z → +x
    EXPECT_TRUE(Approximately(Euler(90, 0, 0) * vec3::forward, vec3::down));   // pitch down
    EXPECT_TRUE(Approximately(Euler(0, 0, 90) * vec3::right, vec3::up));
    // z first, then x, then y.
    const Quaternion combined = Euler(30, 40, 50);
    // The rightmost factor acts first, so this product reads backwards from the order of turning.
    const Quaternion manual =
        AngleAxis(40, vec3::up) * AngleAxis(30, vec3::right) * AngleAxis(50, vec3::forward);
    EXPECT_TRUE(Approximately(combined, manual));
}

TEST(Rotations, EulerAnglesRoundTripIntoZeroTo360) {
    const Vector3 cases[] = {{0, 0, 0},      {10, 20, 30}, {-10, -20, -30}, {80, 190, 350},
                             {0, 359.5f, 0}, {45, 0, 180}, {300, 45, 10}};
    for (const Vector3& euler : cases) {
        const Vector3 back = EulerAngles(Euler(euler));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            // 360 itself is excluded: a full turn has to come back as 0.
            EXPECT_LT(back[i], 360.0f);
        }
        // Compares rotations, not angles, since several angle triples can describe one rotation.
        EXPECT_TRUE(Approximately(Euler(back), Euler(euler)))
            << euler.x << "," << euler.y << "," << euler.z;
    }
    const Vector3 simple = EulerAngles(Euler(-10, -20, -30));
    EXPECT_NEAR(simple.x, 350.0f, 1e-3f);
    EXPECT_NEAR(simple.y, 340.0f, 1e-3f);
    EXPECT_NEAR(simple.z, 330.0f, 1e-3f);
    const Vector3 straightDown = EulerAngles(Euler(90, 30, 0));
    // Pointing straight down, yaw and roll turn about the same axis and cannot be told apart, so
    // only the pitch and the resulting direction are checked. The pitch is also sensitive to
    // rounding here, hence the wider tolerance.
    EXPECT_NEAR(straightDown.x, 90.0f, 1e-2f);
    EXPECT_TRUE(Approximately(Euler(straightDown) * vec3::forward, vec3::down));
}

TEST(Rotations, RotateTowardsIsLimitedAndLandsExactly) {
    const Quaternion from = kIdentity;
    const Quaternion to = Euler(0, 90, 0);
    EXPECT_NEAR(Angle(from, RotateTowards(from, to, 30.0f)), 30.0f, 1e-3f);
    EXPECT_TRUE(Approximately(RotateTowards(from, to, 120.0f), to));
    EXPECT_NEAR(Angle(from, to), 90.0f, 1e-3f);

    // Unlike the quaternion form, which takes degrees, the vector form limits the turn in radians
    // and the change of length separately. The length goes from 1 toward 2 by at most 0.25.
    const Vector3 turned = RotateTowards(vec3::forward, vec3::right * 2.0f, 0.5f, 0.25f);
    EXPECT_NEAR(Angle(vec3::forward, turned), 0.5f * kRad2Deg, 1e-3f);
    EXPECT_NEAR(glm::length(turned), 1.25f, 1e-4f);
    EXPECT_TRUE(Approximately(RotateTowards(vec3::forward, vec3::right, 3.0f, 0.0f), vec3::right));
}

TEST(Rotations, LookRotationSlerpAndFromTo) {
    EXPECT_TRUE(Approximately(LookRotation(vec3::right) * vec3::forward, vec3::right));
    EXPECT_TRUE(Approximately(LookRotation(vec3::right) * vec3::up, vec3::up));
    // Looking along the up axis leaves no unique roll, so only the forward direction is checked.
    EXPECT_TRUE(Approximately(LookRotation(vec3::up) * vec3::forward, vec3::up));
    // A zero direction gives the identity rotation rather than NaN.
    EXPECT_TRUE(Approximately(LookRotation(vec3::zero), kIdentity));

    const Quaternion half = Slerp(kIdentity, Euler(0, 90, 0), 0.5f);
    EXPECT_TRUE(Approximately(half, Euler(0, 45, 0)));
    // The shorter way round: -q is the same rotation as q.
    const Quaternion negated = -Euler(0, 90, 0);
    EXPECT_TRUE(Approximately(Slerp(kIdentity, negated, 0.5f), Euler(0, 45, 0)));
    EXPECT_TRUE(Approximately(Lerp(kIdentity, Euler(0, 90, 0), 1.0f), Euler(0, 90, 0)));

    EXPECT_TRUE(Approximately(FromToRotation(vec3::forward, vec3::up) * vec3::forward, vec3::up));
    // Opposite vectors have a zero cross product and so no unique axis; any half turn that reaches
    // the target passes.
    EXPECT_TRUE(
        Approximately(FromToRotation(vec3::forward, vec3::back) * vec3::forward, vec3::back));
}

TEST(Vectors, AngleProjectionAndNormalisation) {
    EXPECT_NEAR(Angle(vec3::forward, vec3::right), 90.0f, 1e-4f);
    // A zero vector has no direction; the angle is defined as 0 instead of dividing by its length.
    EXPECT_EQ(Angle(vec3::zero, vec3::right), 0.0f);
    EXPECT_TRUE(Approximately(ProjectOnPlane({1, 2, 3}, vec3::up), {1, 0, 3}));
    EXPECT_TRUE(Approximately(Normalized({0, 0, 0}), vec3::zero));
    EXPECT_TRUE(Approximately(Normalized({0, 3, 4}), {0, 0.6f, 0.8f}));
    EXPECT_TRUE(Approximately(Lerp(Vector3(0), Vector3(2, 4, 6), 0.5f), {1, 2, 3}));
}

}  // namespace
