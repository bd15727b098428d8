#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "platform/kits/vehicle/BikeController.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/vehicles/VehicleTuning.h"
#include "tests/scenes/vehicles/VehiclePrefabFixture.h"

namespace vehicle_test {
namespace {

using scenes::CarType;

class VehicleDriving : public VehiclePrefabFixture {};

struct Pace {
    CarType type;
    float slowestTop;  // km/h after half a minute at full throttle
    float fastestTop;
    float slowest100;  // seconds from standstill to 100 km/h
};

// Each type drives as its looks promise: the sports car fastest, the van slowest, none of them
// absurd for city streets.
TEST_F(VehicleDriving, EachCarTypeAcceleratesAndTopsOutWithinItsPace) {
    const Pace paces[] = {
        {CarType::Hatchback, 140.0f, 175.0f, 9.0f}, {CarType::Saloon, 165.0f, 210.0f, 8.0f},
        {CarType::Van, 125.0f, 165.0f, 10.5f},      {CarType::Taxi, 160.0f, 205.0f, 8.0f},
        {CarType::Sports, 210.0f, 270.0f, 5.0f},
    };
    touch(1.0f, 0.0f, 0.0f);
    for (const Pace& pace : paces) {
        SCOPED_TRACE(scenes::carTypeName(pace.type));
        const scenes::CarParts car = scenes::buildCar(world, pace.type, {0.0f, 0.0f, -2000.0f});
        car.traffic->vehicleStatus = platform::VehicleStatus::Player;
        float to100 = -1.0f;
        for (int tenth = 1; tenth <= 300; ++tenth) {
            drive(0.1);
            if (to100 < 0.0f && car.controller->speedKmh() >= 100.0f) {
                to100 = tenth * 0.1f;
            }
        }
        EXPECT_GT(to100, 0.0f);
        EXPECT_LT(to100, pace.slowest100);
        EXPECT_GT(car.controller->speedKmh(), pace.slowestTop);
        EXPECT_LT(car.controller->speedKmh(), pace.fastestTop);
        EXPECT_GT(car.root->transform().up().y, 0.99f);
        EXPECT_NEAR(car.root->transform().position().x, 0.0f, 1.0f);
        world.Destroy(*car.root);
        step();
    }
}

// The angle between where the vehicle points and where it is going, degrees.
float driftAngle(const platform::Transform& body, const platform::Vector3& velocity) {
    const platform::Vector3 facing = body.forward();
    return std::fabs(platform::DeltaAngle(std::atan2(facing.x, facing.z) * platform::kRad2Deg,
                                          std::atan2(velocity.x, velocity.z) * platform::kRad2Deg));
}

// Full lock at speed, on the throttle or lifting off: the bike leans right into the turn,
// stays upright, comes round and keeps rolling instead of swapping ends.
TEST_F(VehicleDriving, TheMotorbikeLeansIntoAFullLockTurnAtSpeedWithoutSpinning) {
    const float throttles[] = {0.6f, 0.0f};
    float x = 0.0f;
    for (const float throttle : throttles) {
        SCOPED_TRACE(throttle);
        const scenes::BikeParts bike = scenes::buildBike(world, {x += 40.0f, 0.0f, -2000.0f});
        bike.traffic->vehicleStatus = platform::VehicleStatus::Player;
        touch(1.0f, 0.0f, 0.0f);
        drive(6.0);
        EXPECT_GT(bike.controller->speedKmh(), 80.0f);
        touch(throttle, 0.0f, 1.0f);
        const float heading = bike.root->transform().eulerAngles().y;
        for (int half = 0; half < 6; ++half) {
            drive(0.5);
            EXPECT_LT(std::fabs(bike.controller->roll()), 5.0f);
            EXPECT_LT(driftAngle(bike.root->transform(), bike.body->velocity()), 30.0f);
            if (half > 0 && bike.controller->speedKmh() > bike.controller->leanSpeed * 3.6f) {
                // into the right-hand turn, nearly all the way
                EXPECT_LT(bike.controller->lean(), -0.8f * bike.controller->maxLean);
            }
        }
        EXPECT_GT(platform::DeltaAngle(heading, bike.root->transform().eulerAngles().y), 40.0f);
        EXPECT_GT(bike.controller->speedKmh(), 25.0f) << "still riding, not spun to a stop";
        world.Destroy(*bike.root);
        step();
    }
}

// A full brake from any speed stops the bike on both wheels, not over the front one.
TEST_F(VehicleDriving, TheMotorbikeStopsUnderAFullBrakeWithoutGoingOverTheBars) {
    const float fromKmh[] = {60.0f, 140.0f};
    float x = 0.0f;
    for (const float from : fromKmh) {
        SCOPED_TRACE(from);
        const scenes::BikeParts bike = scenes::buildBike(world, {x += 40.0f, 0.0f, -2000.0f});
        bike.traffic->vehicleStatus = platform::VehicleStatus::Player;
        touch(1.0f, 0.0f, 0.0f);
        for (int frame = 0; frame < 1500 && bike.controller->speedKmh() < from; ++frame) {
            drive(0.02);
        }
        ASSERT_GE(bike.controller->speedKmh(), from);
        touch(0.0f, 1.0f, 0.0f);
        float lowestUp = 1.0f;
        for (int frame = 0; frame < 300 && bike.controller->speedKmh() > 1.0f; ++frame) {
            drive(0.02);
            lowestUp = std::min(lowestUp, bike.root->transform().up().y);
        }
        EXPECT_LT(bike.controller->speedKmh(), 1.0f) << "stopped within six seconds";
        EXPECT_GT(lowestUp, 0.9f) << "both wheels stayed down";
        world.Destroy(*bike.root);
        step();
    }
}

// Pulling away at full throttle, the bike changes up at road speeds a rider expects: first
// gear is for getting going, not for a motorway run.
TEST_F(VehicleDriving, TheMotorbikeChangesUpAtTheSpeedsARiderExpects) {
    struct Shift {
        int from;
        float lowestKmh;
        float highestKmh;
    };
    const Shift shifts[] = {{1, 45.0f, 70.0f}, {2, 65.0f, 95.0f}, {3, 85.0f, 120.0f}};
    const std::pair<const char*, std::shared_ptr<const scenes::VehicleTuning>> tunings[] = {
        {"shipped", std::make_shared<const scenes::VehicleTuning>(scenes::loadVehicleTuning(
                        std::filesystem::path(KC_SOURCE_DIR) / "assets" / "vehicles.json"))},
        {"built-in",
         std::make_shared<const scenes::VehicleTuning>(scenes::builtInVehicleTuning())}};
    touch(1.0f, 0.0f, 0.0f);
    float x = 0.0f;
    for (const auto& [source, tuning] : tunings) {
        SCOPED_TRACE(source);
        scenes::BikeBuild build;
        build.tuning = tuning;
        const scenes::BikeParts bike =
            scenes::buildBike(world, {x += 20.0f, 0.0f, -2000.0f}, platform::kIdentity, build);
        bike.traffic->vehicleStatus = platform::VehicleStatus::Player;
        std::vector<float> shiftKmh;  // the speed as each gear was left
        int gear = bike.controller->currentGear();
        for (int frame = 0; frame < 1000 && shiftKmh.size() < std::size(shifts); ++frame) {
            drive(0.02);
            if (bike.controller->currentGear() > gear && gear > 0) {
                shiftKmh.push_back(bike.controller->speedKmh());
            }
            gear = std::max(gear, bike.controller->currentGear());
        }
        ASSERT_EQ(shiftKmh.size(), std::size(shifts));
        for (std::size_t i = 0; i < std::size(shifts); ++i) {
            SCOPED_TRACE(shifts[i].from);
            EXPECT_GT(shiftKmh[i], shifts[i].lowestKmh);
            EXPECT_LT(shiftKmh[i], shifts[i].highestKmh);
        }
        world.Destroy(*bike.root);
        step();
    }
}

}  // namespace
}  // namespace vehicle_test
