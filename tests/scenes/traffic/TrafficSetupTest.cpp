/*
 * Feeds road networks and prefab lists to installTraffic and checks the path nodes it makes, the
 * cars and walkers it spawns and the counts it keeps. The fixture supplies a straight test road
 * and minimal prefabs, and the last test uses a planned city instead. Both spawning tests first
 * create the AIContoller and give it a player and its limits, then install the traffic and step
 * the world. That manager is also reachable through a static pointer, which the fixture clears
 * after each test.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/state/AIContoller.h"
#include "game/state/StatusInGame.h"
#include "game/vehicles/AIVehicle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/city/CityPlan.h"
#include "scenes/traffic/TrafficSetup.h"
#include "tests/support/GameFixture.h"

using platform::Vector3;

namespace {

class TrafficSetup : public testing_support::GameFixture {
  protected:
    // The static pointer would outlive the world and leave the next test with the address of a
    // destroyed manager. This body runs before the base class is torn down.
    ~TrafficSetup() override { game::AIContoller::manager = nullptr; }

    // Nodes along +x every 40 m, each linked to the next, with lane data of their own.
    static scenes::RoadNetwork line(int count) {
        // For line(3) the nodes lie at x = 0, 40 and 80, with next links 1, 2 and none, and
        // previous links none, 0 and 1. The ends stay open, so the road is not a loop.
        scenes::RoadNetwork network;
        for (int i = 0; i < count; ++i) {
            scenes::RoadNode node;
            node.position = Vector3(40.0f * i, 0, 0);
            if (i + 1 < count) {
                node.next.push_back(i + 1);
            }
            if (i > 0) {
                node.previous.push_back(i - 1);
            }
            network.nodes.push_back(node);
        }
        return network;
    }

    static platform::Prefab trafficCar() {
        // The function runs once per instantiation, so each car gets components of its own.
        return platform::Prefab("Car", [](platform::World& w) -> platform::GameObject& {
            platform::GameObject& car = w.CreateGameObject("car");
            car.setTag("Vehicle");
            // Half the height of 1.5 equals the centre's 0.75, which puts the underside of the box
            // at the car's origin.
            car.AddComponent<platform::BoxCollider>(Vector3(2, 1.5f, 4.4f), Vector3(0, 0.75f, 0));
            car.AddComponent<platform::Rigidbody>();
            car.AddComponent<game::StatusInGame>().hp = 1000.0f;
            car.AddComponent<game::AIVehicle>();
            return car;
        });
    }

    static platform::Prefab walker() {
        // Has hit points but neither collider nor rigidbody, which is enough for tests that only
        // count walkers.
        return platform::Prefab("Walker", [](platform::World& w) -> platform::GameObject& {
            platform::GameObject& human = w.CreateGameObject("walker");
            human.AddComponent<game::StatusInGame>();
            return human;
        });
    }

    // Skips objects already marked for destruction, as they can still be in the world's list
    // although they no longer count.
    int alive(const std::string& name) const {
        int n = 0;
        for (const auto& object : world.objects()) {
            n += object->name() == name && !object->isBeingDestroyed() ? 1 : 0;
        }
        return n;
    }
};

TEST_F(TrafficSetup, TurnsTheRoadNetworkIntoLinkedPathNodesInTheCitysSpace) {
    scenes::RoadNetwork network = line(3);
    network.nodes[1].lanesPerDirection = 1;
    network.nodes[1].laneWidth = 3.0f;
    network.nodes[1].crossing = true;
    network.nodes[2].junction = true;
    network.nodes[2].next.push_back(7);  // a link to nowhere
    platform::GameObject& city = world.CreateGameObject("City");
    // A city away from the origin shows whether node positions are converted: node 1 at (40, 0, 0)
    // has to end up at (140, 0, 50).
    city.transform().setPosition(Vector3(100, 0, 50));

    const scenes::TrafficObjects traffic =
        scenes::installTraffic(world, network, {.space = &city.transform()});
    ASSERT_EQ(traffic.nodes.size(), 3u);
    EXPECT_EQ(traffic.nodes[1]->transform().position(), Vector3(140, 0, 50));
    EXPECT_EQ(traffic.nodes[1]->lanes, 1);
    EXPECT_EQ(traffic.nodes[1]->laneWidth, 3.0f);
    EXPECT_TRUE(traffic.nodes[1]->crossing);
    EXPECT_TRUE(traffic.nodes[2]->junction);
    EXPECT_EQ(traffic.nodes[0]->nextNode(), traffic.nodes[1].get());
    EXPECT_EQ(traffic.nodes[1]->previousNode(), traffic.nodes[0].get());
    EXPECT_EQ(traffic.nodes[1]->nextNode(), traffic.nodes[2].get());
    // Node 2 keeps only its link back to node 1. The link to node 7 is dropped and reported, and
    // the rest of the network is still built.
    EXPECT_EQ(traffic.nodes[2]->neighbours().size(), 1u);
    EXPECT_TRUE(logged("installTraffic: road node 2 links to node 7, which is not there"));
    EXPECT_EQ(traffic.spawner->nodes.size(), 3u);
}

TEST_F(TrafficSetup, SpawnsIntoTheManagersCountsAndCountsADeathOnce) {
    platform::PhysicsWorld::install(world);
    auto& manager = world.CreateGameObject("AIControl").AddComponent<game::AIContoller>();
    platform::GameObject& camera = world.CreateGameObject("camera");
    manager.player = &camera.transform();
    manager.maxVehicles = 3;
    manager.maxHumans = 2;

    scenes::TrafficSetup setup;
    setup.vehicles = {trafficCar()};
    setup.pedestrians = {walker()};
    // Gives 41 points, one every 10 m from 0 to 400, beside the eleven road nodes that cover the
    // same stretch.
    for (float x = 0.0f; x <= 400.0f; x += 10.0f) {
        setup.pavementPoints.emplace_back(x, 0.15f, 9.0f);
    }
    scenes::installTraffic(world, line(11), setup);
    stepSeconds(2.0);
    // Exact equality shows that spawning fills up to the limit and then stops.
    EXPECT_EQ(manager.currentVehicles, 3);
    EXPECT_EQ(manager.currentHumans, 2);
    EXPECT_EQ(alive("car"), 3);
    for (game::AIVehicle* car : world.FindObjectsOfType<game::AIVehicle>()) {
        // The spawned cars must follow the player set on the manager, which here is the camera.
        EXPECT_EQ(car->player.get(), &camera.transform());
        EXPECT_GT(car->currentSpeed(), 0.0f);
    }

    // A pedestrian dies (its death lowers the count), then the player walks far away: its body
    // goes with the rest without lowering the count a second time.
    platform::GameObject* victim = world.Find("walker");
    victim->GetComponent<game::StatusInGame>()->hp = 0.0f;
    // The test lowers the count itself, from 2 to 1. Clearing both walkers must then take off just
    // one more: counting the dead one again would end at -1.
    manager.currentHumans -= 1;
    // The road ends at x = 400, so everything on it is now at least 1600 m away.
    camera.transform().setPosition(Vector3(2000, 0, 0));
    stepSeconds(1.0);
    EXPECT_EQ(alive("walker"), 0);
    EXPECT_EQ(alive("car"), 0);
    EXPECT_EQ(manager.currentHumans, 0);
    EXPECT_EQ(manager.currentVehicles, 0);
}

}  // namespace

namespace {

// A simulated minute of traffic on the default city's roads around a player at the central
// junction: every vehicle stays on a carriageway all the while, and the traffic moves.
TEST_F(TrafficSetup, TrafficOnTheCitysRoadsKeepsToTheCarriagewaysForAMinute) {
    const scenes::CityPlan plan = scenes::planCity(scenes::CityConfig{});
    platform::PhysicsWorld::install(world);
    auto& registry = world.CreateGameObject("AIContoller").AddComponent<game::AIContoller>();
    registry.maxVehicles = 20;
    // Without pedestrians only vehicles are spawned, and no pavement points are needed.
    registry.maxHumans = 0;
    platform::GameObject& player = world.CreateGameObject("Player");
    player.transform().setPosition(Vector3(0, 0, 0));
    registry.player = &player.transform();
    // No space is passed, so the nodes keep the plan's coordinates and a car's world position can
    // go straight into onRoad().
    scenes::installTraffic(world, plan.roads, {.vehicles = {trafficCar()}});

    constexpr double kFrame = 1.0 / 30.0;
    int checks = 0;
    float travelled = 0.0f;
    // Holds each car's position at its previous sample. The pointer serves only as a key and is
    // never dereferenced, so an entry may outlast its car.
    std::map<const platform::GameObject*, Vector3> last;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        step(1, kFrame);
        // Samples every 15th frame, twice a second: 120 samples in the 1800 frames, or at most
        // 2400 checks with twenty cars.
        if (frame % 15 != 0) {
            continue;
        }
        for (platform::GameObject* car : world.FindGameObjectsWithTag("Vehicle")) {
            const Vector3 at = car->transform().position();
            ASSERT_TRUE(plan.roads.onRoad(at)) << "a car left the road at (" << at.x << ", " << at.z
                                               << ") after " << frame * kFrame << " s";
            // A car seen for the first time has no earlier position and adds nothing. Distances
            // are straight lines between samples, so bends count slightly short.
            if (auto seen = last.find(car); seen != last.end()) {
                travelled += glm::distance(seen->second, at);
            }
            last[car] = at;
            ++checks;
        }
    }
    EXPECT_GE(registry.currentVehicles, 10);
    // Guards against passing with an almost empty road: over 120 samples this takes more than
    // eight cars on average.
    EXPECT_GT(checks, 1000);
    EXPECT_GT(travelled, 2000.0f);  // twenty cars, a minute: kilometres between them
}

}  // namespace
