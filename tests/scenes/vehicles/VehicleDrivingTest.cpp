#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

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
        {CarType::Van, 125.0f, 165.0f, 13.0f},      {CarType::Taxi, 160.0f, 205.0f, 8.0f},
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

TEST_F(VehicleDriving, TheMotorbikeStaysUprightThroughAFullLockTurnAndLeansIntoIt) {
    const scenes::BikeParts bike = scenes::buildBike(world, {0.0f, 0.0f, 0.0f});
    bike.traffic->vehicleStatus = platform::VehicleStatus::Player;
    touch(1.0f, 0.0f, 0.0f);
    drive(6.0);
    EXPECT_GT(bike.controller->speedKmh(), 80.0f);
    touch(0.6f, 0.0f, 1.0f);
    const float heading = bike.root->transform().eulerAngles().y;
    for (int second = 0; second < 4; ++second) {
        drive(1.0);
        EXPECT_LT(std::fabs(bike.controller->roll()), 5.0f);
        EXPECT_LT(bike.controller->lean(), -3.0f);  // into the right-hand turn
    }
    EXPECT_GT(platform::DeltaAngle(heading, bike.root->transform().eulerAngles().y), 40.0f);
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
