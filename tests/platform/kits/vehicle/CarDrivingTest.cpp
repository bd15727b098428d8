/*
 * Drives a physics car through pedals, steering, gearbox and handbrake, and checks the results as
 * speeds, distances and angles with generous margins. Inputs set through touch or keys stay in
 * force until replaced, so each test reads as a sequence of input, elapsed time and measurement.
 * The traffic component's vehicle status decides whether the car obeys those inputs, and several
 * tests switch it partway. The later tests hand a car from route movement to physics and feed the
 * wheels broken numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/kits/traffic/PathNode.h"
#include "platform/kits/traffic/TrafficVehicle.h"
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
    // Two readings five seconds apart must agree, or the top speed would only be a moment in a
    // longer climb.
    EXPECT_NEAR(c.controller->speedKmh(), top, 2.0f);  // it has levelled off
    EXPECT_GT(top, 120.0f);
    EXPECT_LT(top, 260.0f);
    // The car starts out facing +z, so a change in x is sideways drift.
    EXPECT_NEAR(c.transform().position().x, 0.0f, 0.5f);
    EXPECT_GT(c.transform().up().y, 0.99f);
}

TEST_F(CarDriving, TheAutomaticGearboxShiftsUpOneGearAtATimeNearTheShiftPoint) {
    Vehicle c = car();
    touch(1.0f, 0.0f, 0.0f);
    const platform::DriveTrain& train = c.controller->driveTrain;
    // Starts with the current gear, so the first change is compared with a real predecessor.
    std::vector<int> gears{train.gear()};
    float revsBefore = 0.0f;
    for (int s = 0; s < 1500; ++s) {
        // The revs are read before the step because a shift inside it drops them at once.
        revsBefore = train.rpm();
        drive(0.02);
        if (train.gear() != gears.back()) {
            // With steps of 0.02 s a skipped gear would show as a jump of two.
            EXPECT_EQ(train.gear(), gears.back() + 1);
            EXPECT_GT(revsBefore, train.gearbox.shiftUpRPM * 0.95f);
            gears.push_back(train.gear());
        }
    }
    // 1500 steps are 30 seconds, by which time the box must have reached its last gear.
    EXPECT_EQ(gears.back(), train.topGear());
}

TEST_F(CarDriving, TheBackPedalBrakesWhileRollingForwardThenReverses) {
    Vehicle c = car();
    touch(1.0f, 0.0f, 0.0f);
    drive(3.0);
    const float rolling = c.wheels->forwardSpeed();
    // The braking check below takes 2 m/s off this speed, so the car must be rolling well first.
    ASSERT_GT(rolling, 8.0f);

    touch(0.0f, 1.0f, 0.0f);
    drive(0.5);
    EXPECT_GT(c.controller->driveTrain.gear(), 0);  // still in a forward gear, braking
    EXPECT_LT(c.wheels->forwardSpeed(), rolling - 2.0f);
    drive(6.0);
    EXPECT_EQ(c.controller->driveTrain.gear(), -1);
    EXPECT_LT(c.wheels->forwardSpeed(), -3.0f);
    drive(10.0);
    // Reverse speed is negative: with a limit of 10 m/s the car may go no lower than -10.5.
    EXPECT_GT(c.wheels->forwardSpeed(), -c.controller->chassis.maxReverseSpeed - 0.5f);
    EXPECT_GT(c.transform().forward().z, 0.99f);  // backing straight, not spun round
}

TEST_F(CarDriving, TheHandbrakeStopsTheCarFarSoonerThanCoasting) {
    auto stoppingDistance = [this](bool handbrake) {
        // The two runs use separate places, 20 m to either side of the centre.
        Vehicle c = car(Vector3(handbrake ? 20.0f : -20.0f, 0.0f, 0.0f));
        touch(1.0f, 0.0f, 0.0f);
        drive(4.0);
        const float start = c.transform().position().z;
        // Releases the throttle in both runs, so the handbrake is the only difference between
        // them.
        touch(0.0f, 0.0f, 0.0f, handbrake);
        drive(12.0);
        const auto result =
            std::make_pair(c.transform().position().z - start, c.controller->speedKmh());
        // The first car has to be gone before the second run, since the same controls would drive
        // both.
        world.Destroy(*c.object);
        step();
        return result;
    };
    const auto [held, heldSpeed] = stoppingDistance(true);
    const auto [coasted, coastSpeed] = stoppingDistance(false);
    EXPECT_LT(heldSpeed, 1.0f);
    EXPECT_GT(coastSpeed, 20.0f);
    // If coasting takes 100 m, the handbrake must stop the car within 60.
    EXPECT_LT(held, coasted * 0.6f);
}

TEST_F(CarDriving, SteeringTurnsTheWayAskedAndNarrowsWithSpeed) {
    for (const float steer : {1.0f, -1.0f}) {
        SCOPED_TRACE(steer);
        // Each car starts 40 m out on the side it will turn towards.
        Vehicle c = car(Vector3(steer * 40.0f, 0.0f, 0.0f));
        touch(0.4f, 0.0f, steer);
        drive(1.0);
        // Full steering input at low speed gives the wide wheel angle that the fast reading is
        // compared with.
        const float slowLock = std::fabs(c.controller->steerAngle());
        drive(3.0);
        // Heading times steer is positive for a turn the right way, so one limit serves left and
        // right.
        EXPECT_GT(c.heading() * steer, 45.0f);
        EXPECT_GT(c.transform().up().y, 0.95f);

        // Straightens up and gathers speed for six seconds before the same steering input is given
        // again.
        touch(1.0f, 0.0f, 0.0f);
        drive(6.0);
        touch(1.0f, 0.0f, steer);
        drive(0.5);
        // A low-speed angle of 30 degrees would have to shrink below 21.
        EXPECT_LT(std::fabs(c.controller->steerAngle()), slowLock * 0.7f);
        world.Destroy(*c.object);
        step();
    }
}

TEST_F(CarDriving, ANobodyAtTheWheelCarIgnoresTheKeysAndBrakesToRest) {
    Vehicle c = car();
    auto& traffic = c.object->AddComponent<platform::TrafficVehicle>();
    traffic.vehicleStatus = platform::VehicleStatus::EmptyOn;
    input.setKey(platform::KeyCode::W, true);
    drive(6.0);  // long enough for physics to put a resting body to sleep
    EXPECT_LT(c.controller->speedKmh(), 1.0f);

    // W is still held, so the status alone must bring the car to life, even if its body has fallen
    // asleep.
    traffic.vehicleStatus = platform::VehicleStatus::Player;
    drive(3.0);
    EXPECT_GT(c.controller->speedKmh(), 30.0f);

    input.setKey(platform::KeyCode::W, false);
    traffic.vehicleStatus = platform::VehicleStatus::EmptyOn;
    drive(8.0);
    EXPECT_LT(c.controller->speedKmh(), 1.0f);
}

TEST_F(CarDriving, TheInstrumentsReachTheTrafficComponentEveryStep) {
    Vehicle c = car();
    auto& traffic = c.object->AddComponent<platform::TrafficVehicle>();
    traffic.vehicleStatus = platform::VehicleStatus::Player;
    // The last argument holds the shift power on.
    touch(1.0f, 0.0f, 0.0f, false, true);
    drive(2.0);
    EXPECT_LT(traffic.powerShift, 60.0f);  // shift power held: the bar runs down
    EXPECT_GT(traffic.powerShift, 0.0f);
    touch(1.0f, 0.0f, 0.0f);
    drive(2.0);
    // The component must carry the controller's own figures, not values worked out a second time.
    EXPECT_FLOAT_EQ(traffic.vehicleSpeed, c.controller->speedKmh());
    EXPECT_GT(traffic.vehicleSpeed, 40.0f);
    EXPECT_EQ(traffic.currentGear, c.controller->driveTrain.gear());
    EXPECT_GE(traffic.currentGear, 2);
    EXPECT_FLOAT_EQ(traffic.motorRPM, c.controller->motorRPM());
    EXPECT_GT(traffic.motorRPM, c.controller->driveTrain.engine.idleRPM);
    EXPECT_TRUE(traffic.automaticGear);
    EXPECT_FALSE(traffic.neutralGear);
    EXPECT_GT(traffic.powerShift, 60.0f);  // and fills again once let go

    touch(0.0f, 1.0f, 0.0f);
    drive(10.0);
    // The drive train itself reports reverse as -1, so the gear shown differs from the gear
    // engaged.
    EXPECT_EQ(traffic.currentGear, 0);  // reverse shows as gear 0, not neutral
    EXPECT_FALSE(traffic.neutralGear);
    EXPECT_GT(traffic.vehicleSpeed, 1.0f);
}

TEST_F(CarDriving, AManualGearboxChangesOneGearPerKeyPressAndHasNeutral) {
    Vehicle c = car();
    platform::DriveTrain& train = c.controller->driveTrain;
    // Queues the key going down, runs one short frame, then queues its release and lets half a
    // second pass, so each call is one complete press.
    auto press = [this](platform::KeyCode key) {
        keysNextFrame.emplace_back(key, true);
        step(1, 1.0 / 60.0);  // a frame holding no physics step: the press waits for one
        keysNextFrame.emplace_back(key, false);
        drive(0.5);
    };
    // The first press switches the automatic off and leaves the car in first gear.
    press(platform::KeyCode::M);
    EXPECT_FALSE(train.automatic);
    EXPECT_EQ(train.gear(), 1);
    // One gear down from first is neutral.
    press(platform::KeyCode::Q);
    EXPECT_EQ(train.gear(), 0);
    EXPECT_TRUE(c.controller->neutralGear());
    input.setKey(platform::KeyCode::W, true);
    drive(2.0);
    EXPECT_LT(c.controller->speedKmh(), 1.0f);  // revs, but no drive in neutral
    EXPECT_GT(c.controller->motorRPM(), 3000.0f);
    input.setKey(platform::KeyCode::W, false);
    // Two presses climb from neutral through first to second, one gear each.
    press(platform::KeyCode::E);
    press(platform::KeyCode::E);
    EXPECT_EQ(train.gear(), 2);
}

TEST_F(CarDriving, APlayerTakingAKinematicCarCarriesOnAtItsSpeedWithoutAJolt) {
    Vehicle c = car();
    auto& traffic = c.object->AddComponent<platform::TrafficVehicle>();
    traffic.vehicleStatus = platform::VehicleStatus::AI;
    c.body->setIsKinematic(true);
    // A route moving it 10 m/s forward, once a frame, as the traffic kit does.
    for (int frame = 0; frame < 60; ++frame) {
        // The position moves by about 0.167 m a frame and no velocity is ever set, so the car's
        // speed has to be worked out from its movement.
        c.transform().setPosition(c.transform().position() + Vector3(0.0f, 0.0f, 10.0f / 60.0f));
        step(1, 1.0 / 60.0);
    }
    traffic.vehicleStatus = platform::VehicleStatus::Player;
    c.body->setIsKinematic(false);  // the traffic kit hands the body back
    drive(0.1);
    EXPECT_FALSE(c.body->isKinematic());
    // The body must start with the 10 m/s of the route; starting from rest would be the jolt.
    EXPECT_NEAR(c.body->velocity().z, 10.0f, 1.5f);
    EXPECT_NEAR(c.transform().position().y, 0.0f, 0.05f);
    EXPECT_GT(c.transform().up().y, 0.99f);
}

TEST_F(CarDriving, ACarLeftToPhysicsWithNobodyInItCarriesNoOldRouteSpeedWhenTaken) {
    Vehicle c = car();
    auto& traffic = c.object->AddComponent<platform::TrafficVehicle>();
    traffic.vehicleStatus = platform::VehicleStatus::AI;
    c.body->setIsKinematic(true);
    for (int frame = 0; frame < 30; ++frame) {
        c.transform().setPosition(c.transform().position() + Vector3(0.0f, 0.0f, 10.0f / 60.0f));
        step(1, 1.0 / 60.0);
    }
    // With nobody in it the car is left to physics and rolls to a stop, so the 10 m/s of the route
    // no longer applies.
    traffic.vehicleStatus = platform::VehicleStatus::EmptyOn;
    c.body->setIsKinematic(false);
    drive(8.0);
    ASSERT_LT(c.controller->speedKmh(), 1.0f);
    traffic.vehicleStatus = platform::VehicleStatus::Player;
    drive(0.1);
    // A remembered route speed would show here as about 36 km/h.
    EXPECT_LT(c.controller->speedKmh(), 1.0f);
}

TEST_F(CarDriving, TakenFromATrafficRouteTheCarDrivesOnFromWhereAndHowFastItWent) {
    Vehicle c = car();
    auto& traffic = c.object->AddComponent<platform::TrafficVehicle>();
    std::vector<platform::PathNode*> road;
    for (int i = 0; i < 6; ++i) {
        platform::GameObject& node = world.CreateGameObject("node");
        node.transform().setPosition(Vector3(0.0f, 0.0f, 40.0f * static_cast<float>(i)));
        road.push_back(&node.AddComponent<platform::PathNode>());
        // The first node has no predecessor to be linked from.
        if (i > 0) {
            road[static_cast<std::size_t>(i - 1)]->linkTo(*road.back());
        }
    }
    step();
    c.controller->setEnabled(false);  // off while traffic drives, as the game may keep it
    traffic.PlaceOnRoute(*road[0], *road[1]);
    stepSeconds(6.0);
    ASSERT_TRUE(c.body->isKinematic());
    const float routeSpeed = traffic.currentSpeed();
    // A car that barely moved would make the speed comparison below meaningless.
    ASSERT_GT(routeSpeed, 5.0f);
    const Vector3 handedAt = c.transform().position();

    // The status changes before the controller is switched on, so its first step already finds the
    // player at the wheel.
    traffic.vehicleStatus = platform::VehicleStatus::Player;
    c.controller->setEnabled(true);
    step(1, 1.0 / 60.0);
    EXPECT_FALSE(c.body->isKinematic());
    drive(0.2);
    // Uses the length of the whole velocity, so an upward kick at the handover would count as
    // well.
    EXPECT_NEAR(glm::length(c.body->velocity()), routeSpeed, 1.5f);
    EXPECT_NEAR(c.transform().position().y, handedAt.y, 0.05f);
    EXPECT_GT(c.transform().up().y, 0.99f);
    EXPECT_EQ(c.wheels->wheelsOnGround(), 4);
}

TEST_F(CarDriving, BrokenWheelsAndForcesAreLoggedAndTheCarStillStands) {
    Vehicle c = car();
    // Two wheels are broken in different ways, one by its radius and one by its suspension, and
    // the car still has to stand.
    c.wheels->wheels[0].radius = -1.0f;
    c.wheels->wheels[1].suspensionRest = 0.0f;
    drive(1.0);
    EXPECT_TRUE(logged("RaycastVehicle on car: a wheel needs a radius and a suspension length"));
    c.controller->setEnabled(false);  // nobody overwrites the forces from here on
    // If NaN reached the forces it would spread to the position, which is why every coordinate is
    // tested for being finite below.
    c.wheels->setDriveForce(std::numeric_limits<float>::quiet_NaN());
    c.wheels->setSteering(std::numeric_limits<float>::infinity());
    EXPECT_TRUE(logged("RaycastVehicle on car: a drive force that is not a number is refused"));
    drive(1.0);
    const Vector3 p = c.transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_GT(c.transform().up().y, 0.9f);
}

}  // namespace
}  // namespace testing_support
