/*
 * Puts single traffic cars on small hand-built roads and checks where they drive, how fast, and
 * what makes them stop. Each test places a car on a pair of nodes, steps the world frame by frame,
 * and reads position, speed and traffic state from the car. Roads run through the fixture's node
 * list, and tests that loop over several cases destroy their objects and step once more so the
 * next case starts on an empty road. The later tests cover the handover between route driving and
 * physics, and a car that has no route.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/physics/CapsuleCollider.h"
#include "tests/platform/kits/traffic/TrafficFixture.h"

using platform::PathNode;
using platform::TrafficLane;
using platform::TrafficVehicle;
using platform::Vector3;
using platform::VehicleStatus;

namespace {

class TrafficDriving : public testing_support::TrafficFixture {
  protected:
    // A straight road along +x from 0 to `length`, nodes every 40 m.
    void straightRoad(float length) {
        std::vector<Vector3> points;
        // A length of 200 gives six nodes, at 0, 40, 80, 120, 160 and 200.
        for (float x = 0.0f; x <= length; x += 40.0f) {
            points.emplace_back(x, 0.0f, 0.0f);
        }
        road(points);
    }
};

TEST_F(TrafficDriving, AVehicleLapsALoopOfNodesKeepingItsLane) {
    floor();
    road({{-40, 0, -40}, {40, 0, -40}, {40, 0, 40}, {-40, 0, 40}});
    // Links the last corner back to the first, so the route has no end and the car can keep
    // lapping.
    nodes.back()->linkTo(*nodes.front());
    for (const TrafficLane lane : {TrafficLane::Left, TrafficLane::Right}) {
        SCOPED_TRACE(lane == TrafficLane::Left ? "left lane" : "right lane");
        TrafficVehicle& car = boxCar("car");
        car.lane = lane;
        car.PlaceOnRoute(*nodes[0], *nodes[1]);
        // The loop runs anticlockwise seen from above, so the right of travel is outside.
        const float offset = lane == TrafficLane::Left ? 1.75f : 5.25f;
        std::set<const PathNode*> passed;
        float worstStraightError = 0.0f;
        // 2700 frames at 60 a second are 45 seconds of driving.
        for (int frame = 0; frame < 60 * 45; ++frame) {
            step();
            passed.insert(car.currentNode.get());
            const Vector3 p = car.transform().position();
            const float edgeX = std::abs(p.x), edgeZ = std::abs(p.z);
            // Away from the corners the car must sit on its lane's line.
            if (std::min(edgeX, edgeZ) < 25.0f) {
                // The larger coordinate tells which side the car is on. At x = 45.25, z = 0 the
                // result is 5.25, exactly the right lane's line.
                const float outward = std::max(edgeX, edgeZ) - 40.0f;
                worstStraightError = std::max(worstStraightError, std::abs(outward - offset));
            }
            EXPECT_NEAR(p.y, 0.0f, 1e-4f);
        }
        // The set holds distinct nodes, so four entries mean that each corner was the current node
        // at some time.
        EXPECT_EQ(passed.size(), 4u);
        EXPECT_LT(worstStraightError, 0.35f);
        EXPECT_GT(car.currentSpeed(), 0.0f);
        EXPECT_EQ(car.trafficState, TrafficVehicle::kNextPoint);
        world.Destroy(car.gameObject());
        step();
    }
}

TEST_F(TrafficDriving, SlowsTowardACrossingAndSpeedsUpAfterIt) {
    road({{0, 0, 0}, {120, 0, 0}, {240, 0, 0}});
    nodes[1]->crossing = true;
    TrafficVehicle& car = boxCar("car");
    car.PlaceOnRoute(*nodes[0], *nodes[1]);
    // The slowest speed starts absurdly high, so if no sample is ever taken at the crossing the
    // check below fails instead of passing on a zero.
    float cruise = 0.0f, slowest = 1e9f, after = 0.0f;
    // The time limit ends the loop when the car stalls before 200 m.
    while (car.transform().position().x < 200.0f && world.time().time < 60.0) {
        step();
        const float x = car.transform().position().x;
        // Sampled 30 to 50 m before the crossing, where the car should be at full speed and not
        // yet slowing.
        if (x > 70.0f && x < 90.0f) {
            cruise = std::max(cruise, car.currentSpeed());
        }
        if (std::abs(x - 120.0f) < 2.0f) {
            slowest = std::min(slowest, car.currentSpeed());
        }
        if (x > 180.0f) {
            after = std::max(after, car.currentSpeed());
        }
    }
    EXPECT_NEAR(cruise, car.maxSpeed, 0.01f);
    EXPECT_LT(slowest, car.crossingSpeed + 0.5f);
    EXPECT_NEAR(after, car.maxSpeed, 0.01f);
}

// Things a traffic car must stop behind: a vehicle standing in its lane, and the player or a
// pedestrian without a body of its own.
struct Obstacle {
    const char* name;
    // True builds a whole parked car; false builds a bare tagged object with only a capsule
    // collider, so the car has to notice it without a rigid body.
    bool body;
    const char* tag;
};

TEST_F(TrafficDriving, StopsBehindWhatStandsInItsLaneAndGoesOnOnceItIsGone) {
    floor();
    straightRoad(200.0f);
    for (const Obstacle kind :
         {Obstacle{"stopped car", true, "Vehicle"}, Obstacle{"player", false, "Player"},
          Obstacle{"pedestrian", false, "Human"}}) {
        SCOPED_TRACE(kind.name);
        platform::GameObject* blocker = nullptr;
        if (kind.body) {
            TrafficVehicle& parked = boxCar("parked");
            parked.vehicleStatus = VehicleStatus::EmptyOff;
            // The road runs along +x, whose right-hand side is -z, so z = -5.25 is the middle of
            // the right lane. The 90 degree yaw turns the car to face along the road.
            parked.transform().SetPositionAndRotation(Vector3(100, 0, -5.25f),
                                                      platform::Euler(0, 90, 0));
            blocker = &parked.gameObject();
        } else {
            blocker = &world.CreateGameObject("walker");
            blocker->setTag(kind.tag);
            blocker->transform().setPosition(Vector3(100, 0, -5.25f));
            blocker->AddComponent<platform::CapsuleCollider>(0.3f, 1.8f, Vector3(0, 0.9f, 0));
        }
        TrafficVehicle& car = boxCar("car");
        car.PlaceOnRoute(*nodes[0], *nodes[1]);

        stepSeconds(20.0);
        // The car's origin is at its middle and 2.2 m is half its length. With the centre at 92
        // the front is at 94.2, which leaves a gap of 3.6 m to a parked car's rear and 5.5 m to a
        // capsule of radius 0.3.
        const float front = car.transform().position().x + 2.2f;
        const float gap = 100.0f - front - (kind.body ? 2.2f : 0.3f);
        EXPECT_EQ(car.currentSpeed(), 0.0f);
        EXPECT_EQ(car.trafficState, TrafficVehicle::kBrake);
        EXPECT_GT(gap, 0.5f);
        EXPECT_LT(gap, car.stopGap + 1.0f);

        world.Destroy(*blocker);
        stepSeconds(3.0);
        EXPECT_EQ(car.trafficState, TrafficVehicle::kNextPoint);
        // Compares front with front: the car must have covered more than 3 m in the three seconds
        // since the way was cleared.
        EXPECT_GT(car.transform().position().x + 2.2f, front + 3.0f);
        world.Destroy(car.gameObject());
        step();
    }
}

TEST_F(TrafficDriving, WaitsBehindAStuckTrafficVehicleOnlyForItsPatience) {
    floor();
    straightRoad(200.0f);
    TrafficVehicle& stuck = boxCar("stuck");
    // Never placed on a route, so it stays put, and unlike the parked car above it keeps its
    // default status.
    stuck.transform().SetPositionAndRotation(Vector3(100, 0, -5.25f), platform::Euler(0, 90, 0));
    TrafficVehicle& car = boxCar("car");
    car.PlaceOnRoute(*nodes[0], *nodes[1]);

    float stoodFor = 0.0f;
    // Passing x = 110 means getting by the stuck car at 100; the time limit covers a car that
    // waits forever.
    while (car.transform().position().x < 110.0f && world.time().time < 40.0) {
        step();
        // Adds one frame's length for each frame spent at exactly zero speed. The tolerance of 0.1
        // s below is six frames.
        stoodFor += car.currentSpeed() == 0.0f ? 1.0f / 60.0f : 0.0f;
    }
    EXPECT_GT(car.transform().position().x, 110.0f);
    EXPECT_NEAR(stoodFor, car.patience, 0.1f);
}

TEST_F(TrafficDriving, AVehicleThePlayerTakesOverIsLeftToPhysics) {
    straightRoad(200.0f);
    TrafficVehicle& car = boxCar("car");
    car.PlaceOnRoute(*nodes[0], *nodes[1]);
    stepSeconds(2.0);
    auto* body = car.GetComponent<platform::Rigidbody>();
    EXPECT_TRUE(body->isKinematic());

    car.vehicleStatus = VehicleStatus::Player;
    // A single step has to be enough for the car to hand its body over to physics.
    step();
    EXPECT_FALSE(body->isKinematic());
    // Hold the body still: from now on only physics may move it.
    body->setUseGravity(false);
    body->setVelocity(Vector3(0.0f));
    const Vector3 held = car.transform().position();
    stepSeconds(1.0);
    EXPECT_LT(platform::Distance(car.transform().position(), held), 0.01f);

    // Back under AI the car must take the body over again and carry on along its route from where
    // it was held.
    car.vehicleStatus = VehicleStatus::AI;
    stepSeconds(1.0);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_GT(car.transform().position().x, held.x + 1.0f);
}

TEST_F(TrafficDriving, AVehicleWithoutARouteSaysSoAndStands) {
    TrafficVehicle& car = boxCar("lost");
    // Claims to be driving although PlaceOnRoute was never called, which is the contradiction the
    // car has to detect.
    car.trafficState = TrafficVehicle::kNextPoint;
    stepSeconds(1.0);
    EXPECT_TRUE(logged("TrafficVehicle lost: no route to drive, standing idle"));
    EXPECT_EQ(car.trafficState, TrafficVehicle::kIdle);
    // An exact comparison, because an idle car must not move at all.
    EXPECT_EQ(car.transform().position(), Vector3(0.0f));
}

}  // namespace
