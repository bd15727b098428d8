/*
 * Runs a traffic spawner in a physics world and checks that the live objects and the registry's
 * counts agree. The constructor lays the road, sets the limits and wires up the spawner; each test
 * then moves the player or alters an object, steps time and compares names in the world with the
 * shared registry. Objects and counts are checked separately because either can drift without the
 * other. The spawner reads the player's position through the registry's centre, so moving the
 * player is what puts traffic in or out of range.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/kits/traffic/TrafficCleanup.h"
#include "platform/kits/traffic/TrafficRegistry.h"
#include "platform/kits/traffic/TrafficSpawner.h"
#include "tests/platform/kits/traffic/TrafficFixture.h"

using platform::GameObject;
using platform::Prefab;
using platform::TrafficSpawner;
using platform::TrafficVehicle;
using platform::Vector3;
using platform::VehicleStatus;
using platform::World;

namespace {

class Spawning : public testing_support::TrafficFixture {
  protected:
    Spawning() {
        // A 400 m road with nodes every 20 m and pavement points every 10 m beside it.
        std::vector<Vector3> points;
        // Both ends are included: 0, 20 and so on up to 400 gives 21 nodes, linked in the
        // direction of increasing x.
        for (float x = 0.0f; x <= 400.0f; x += 20.0f) {
            points.emplace_back(x, 0.0f, 0.0f);
        }
        road(points);
        player.transform().setPosition(Vector3(0, 0, 0));
        // Limits of 4 vehicles and 6 pedestrians, with both current counts starting at zero.
        registry->values = {4, 0, 6, 0};
        registry->center = &player.transform();

        auto& s = world.CreateGameObject("Traffic").AddComponent<TrafficSpawner>();
        s.registry = registry;
        // The lambda captures this because boxCar is a fixture member, and it builds in the
        // fixture's own world rather than the one passed in.
        s.vehiclePrefabs = {
            Prefab("BoxCar", [this](World&) -> GameObject& { return boxCar("car").gameObject(); })};
        s.humanPrefabs = {
            Prefab("Walker", [](World& w) -> GameObject& { return w.CreateGameObject("walker"); })};
        for (float x = 0.0f; x <= 400.0f; x += 10.0f) {
            s.pavementPoints.emplace_back(x, 0.15f, 9.0f);
        }
        spawner = &s;
    }

    // Skips objects already marked for destruction, which can still be in the world's list, so the
    // result is what will remain.
    int objectsNamed(const std::string& name) const {
        int n = 0;
        for (const auto& object : world.objects()) {
            n += object->name() == name && !object->isBeingDestroyed() ? 1 : 0;
        }
        return n;
    }

    // Initialised before the constructor body runs, which needs both the player and the registry.
    GameObject& player = world.CreateGameObject("player");
    std::shared_ptr<platform::LocalTrafficRegistry> registry =
        std::make_shared<platform::LocalTrafficRegistry>();
    TrafficSpawner* spawner = nullptr;
};

TEST_F(Spawning, FillsUpToTheLimitsOutOfViewAndCountsWhatItSpawns) {
    // Two of each per pass, four passes a second: full within a second, and nothing has
    // driven far from where it appeared.
    stepSeconds(1.0);
    EXPECT_EQ(registry->values.currentVehicles, 4);
    EXPECT_EQ(registry->values.currentHumans, 6);
    EXPECT_EQ(objectsNamed("car"), 4);
    EXPECT_EQ(objectsNamed("walker"), 6);
    for (const auto& object : world.objects()) {
        if (object->name() == "car" || object->name() == "walker") {
            // The player is at x 0, so x stands in for distance. Walkers are also 9 m to the side:
            // at x 40 the true distance is about 41, one reason for the metre of slack.
            const float d = object->transform().position().x;
            EXPECT_GE(d, spawner->spawnMinDistance - 1.0f);
            EXPECT_LE(d, spawner->spawnMaxDistance + 1.0f);
        }
    }
    for (TrafficVehicle* car : world.FindObjectsOfType<TrafficVehicle>()) {
        EXPECT_EQ(car->vehicleStatus, VehicleStatus::AI);
        EXPECT_EQ(car->trafficState, TrafficVehicle::kNextPoint);
        EXPECT_EQ(car->player.get(), &player.transform());
    }
}

TEST_F(Spawning, RemovesWhatIsFarAwayAndKeepsTheCountsRight) {
    stepSeconds(5.0);
    // Far beyond the end of the road nothing is in range and nothing can spawn.
    player.transform().setPosition(Vector3(1000, 0, 0));
    stepSeconds(1.0);
    EXPECT_EQ(objectsNamed("car"), 0);
    EXPECT_EQ(objectsNamed("walker"), 0);
    EXPECT_EQ(registry->values.currentVehicles, 0);
    EXPECT_EQ(registry->values.currentHumans, 0);
    EXPECT_EQ(spawner->spawnedVehicles(), 0);

    // Halfway along the road, so points lie on both sides. Refilling to the limits shows that the
    // removals gave their places back.
    player.transform().setPosition(Vector3(200, 0, 0));
    stepSeconds(5.0);
    EXPECT_EQ(registry->values.currentVehicles, 4);
    EXPECT_EQ(registry->values.currentHumans, 6);
}

TEST_F(Spawning, AnAdoptedPedestrianCountsAndGoesWhenFarAway) {
    platform::Ref<GameObject> driver(&world.CreateGameObject("driver"));
    driver->transform().setPosition(Vector3(5, 0, 9));
    // The count rises at once, before any step. With one of six places taken, only five walkers
    // can follow.
    spawner->adoptHuman(*driver);
    EXPECT_EQ(registry->values.currentHumans, 1);
    stepSeconds(1.0);
    EXPECT_EQ(registry->values.currentHumans, 6) << "it takes one of the limit's places";
    EXPECT_EQ(objectsNamed("walker"), 5);
    player.transform().setPosition(Vector3(1000, 0, 0));
    stepSeconds(1.0);
    // The reference tests false once its object is destroyed, so this proves that the adopted
    // pedestrian itself was removed.
    EXPECT_FALSE(driver);
    EXPECT_EQ(registry->values.currentHumans, 0);
}

TEST_F(Spawning, AVehicleLostOrAPedestrianKilledLeavesRoomForAnother) {
    stepSeconds(5.0);
    // A car blows up: the spawner lowers the vehicle count. A pedestrian dies: its death
    // lowers the pedestrian count, and the spawner must not lower it again.
    world.Destroy(*world.Find("car"));
    // Stands in for the death lowering the count, 6 to 5. If the spawner lowered it again to 4, a
    // pass adding two would restore the count to 6 but leave seven walkers, which only the object
    // count below would reveal.
    registry->changeHumans(-1);
    world.Destroy(*world.Find("walker"));
    step();
    spawner->Pass();
    EXPECT_EQ(registry->values.currentVehicles, 4);
    EXPECT_EQ(registry->values.currentHumans, 6);
    EXPECT_EQ(objectsNamed("car"), 4);
    EXPECT_EQ(objectsNamed("walker"), 6);
}

TEST_F(Spawning, NeverRemovesTheVehicleThePlayerDrivesAndLeavesCleanUpToItsComponent) {
    stepSeconds(5.0);
    std::vector<TrafficVehicle*> cars = world.FindObjectsOfType<TrafficVehicle>();
    // Stops the test here if there are too few cars, since the next lines index the first two.
    ASSERT_GE(cars.size(), 2u);
    cars[0]->vehicleStatus = VehicleStatus::Player;
    // The cars are at least several hundred metres from the player's new position, well inside
    // 50000, so this one stays although the spawner would otherwise remove it. The two ordinary
    // cars go, leaving two of four.
    cars[1]->gameObject().AddComponent<platform::TrafficCleanup>().clearDistance = 50000.0f;
    player.transform().setPosition(Vector3(1000, 0, 0));
    stepSeconds(2.0);
    EXPECT_EQ(objectsNamed("car"), 2);
    EXPECT_EQ(registry->values.currentVehicles, 2);

    // Now the car is beyond its own limit and goes, taking the count from 2 to 1. The player's car
    // still stays.
    cars[1]->GetComponent<platform::TrafficCleanup>()->clearDistance = 150.0f;
    stepSeconds(1.0);
    EXPECT_EQ(objectsNamed("car"), 1);
    EXPECT_EQ(registry->values.currentVehicles, 1);
}

TEST_F(Spawning, APrefabWithoutATrafficVehicleIsReportedAndNotSpawned) {
    // Replaced before the first step, so no box car has been spawned and the vehicle count must
    // stay at zero.
    spawner->vehiclePrefabs = {
        Prefab("Crate", [](World& w) -> GameObject& { return w.CreateGameObject("crate"); })};
    stepSeconds(2.0);
    EXPECT_TRUE(logged("vehicle prefab Crate has no TrafficVehicle on its root"));
    // The prefab's function does create a crate, so the spawner has to discard it after finding no
    // TrafficVehicle.
    EXPECT_EQ(objectsNamed("crate"), 0);
    EXPECT_EQ(registry->values.currentVehicles, 0);
}

}  // namespace
