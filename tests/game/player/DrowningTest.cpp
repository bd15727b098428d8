/*
 * Checks that entering water changes the look of the scene at once and ends the game two seconds
 * later, for a player on foot and for one in a vehicle. Each test places a water volume, runs the
 * step in which the overlap is first seen, and then counts time from that step. The vehicle test
 * runs once per tag and status pair, and the same flag decides both the fog and the end of the
 * game.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/player/Pool.h"
#include "game/state/GlobalConstant.h"
#include "platform/kits/traffic/TrafficVehicle.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/player/PlayerFixture.h"

using game::GlobalConstant;
using platform::VehicleStatus;

namespace {

class Drowning : public player_testing::PlayerFixture {
  protected:
    // Steps until `seconds` have passed since the water entry of the step just run.
    void sinceEntry(double seconds) { steps(static_cast<int>(seconds / kStep + 0.5) - 1); }
};

TEST_F(Drowning, OnFootTheWaterLookIsAtOnceAndTheGameEndsTwoSecondsLater) {
    steps();
    // The volume surrounds the origin, where the character stands, so the next step is the entry.
    trigger("pool", {0.0f, 0.5f, 0.0f}, {8.0f, 1.0f, 8.0f});
    steps();

    EXPECT_TRUE(renderer.settings.fog);
    EXPECT_EQ(renderer.settings.skybox, swimming->noSkybox);
    EXPECT_TRUE(animator->GetBool("isSwimming"));
    EXPECT_FALSE(character->GetComponent<platform::Rigidbody>()->useGravity());
    EXPECT_TRUE(user->enabled()) << "the player keeps control until the end";

    sinceEntry(1.96);
    EXPECT_FALSE(GlobalConstant::isGameOver);
    steps(3);
    EXPECT_TRUE(GlobalConstant::isGameOver);
}

struct VehicleCase {
    const char* name;
    const char* tag;
    VehicleStatus status;
    bool drowns;
};

void PrintTo(const VehicleCase& c, std::ostream* os) {
    *os << c.name;
}

class VehicleInWater : public Drowning, public ::testing::WithParamInterface<VehicleCase> {};

TEST_P(VehicleInWater, EndsTheGameOnlyForTheVehicleThePlayerDrives) {
    const VehicleCase c = GetParam();
    steps();
    character->transform().setPosition({30.0f, 0.0f, 0.0f});  // away from the water
    platform::BoxCollider& water = trigger("pool", {0.0f, 0.5f, 50.0f}, {10.0f, 1.0f, 10.0f});
    water.gameObject().AddComponent<game::Pool>();

    platform::GameObject& car = world.CreateGameObject("car");
    car.setTag(c.tag);
    car.transform().setPosition({0.0f, 0.6f, 50.0f});
    car.AddComponent<platform::Rigidbody>().setMass(1200.0f);
    // The collider sits on a child while the tag, Rigidbody and vehicle status are on the parent,
    // so the water has to get from the touching collider to the car. The body spans heights 0.1 to
    // 1.1 and the water 0 to 1, so they overlap from the first step.
    world.CreateGameObject("body", &car.transform())
        .AddComponent<platform::BoxCollider>(platform::Vector3(1.8f, 1.0f, 4.0f));
    car.AddComponent<platform::TrafficVehicle>().vehicleStatus = c.status;
    steps();

    EXPECT_EQ(renderer.settings.fog, c.drowns);
    EXPECT_FALSE(GlobalConstant::isGameOver);
    sinceEntry(1.96);
    EXPECT_FALSE(GlobalConstant::isGameOver);
    // Three more steps make 101 since entry, or 2.02 s, just past the two-second limit.
    steps(3);
    EXPECT_EQ(GlobalConstant::isGameOver, c.drowns);
}

INSTANTIATE_TEST_SUITE_P(
    Vehicles, VehicleInWater,
    ::testing::Values(VehicleCase{"PlayersCar", "Vehicle", VehicleStatus::Player, true},
                      VehicleCase{"StoryCar", "P_Vehicle", VehicleStatus::Player, true},
                      VehicleCase{"TrafficCar", "Vehicle", VehicleStatus::AI, false},
                      VehicleCase{"LeftCar", "Vehicle", VehicleStatus::EmptyOn, false},
                      VehicleCase{"UntaggedBody", "Untagged", VehicleStatus::Player, false}),
    [](const ::testing::TestParamInfo<VehicleCase>& info) { return std::string(info.param.name); });

}  // namespace
