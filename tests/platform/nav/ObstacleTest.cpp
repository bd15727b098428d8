/*
 * Sends agents across a baked floor and measures, step by step, how near they come to an obstacle
 * or to one another. The floor is baked before an obstacle exists, and tests then place objects,
 * set destinations and sample positions after each world step. Most verdicts rest on the extreme
 * sample, so a graze lasting one frame counts as much as a long overlap. One further test moves an
 * obstacle by hand and reads back its velocity.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "tests/platform/nav/NavFixture.h"

namespace {

using platform::GameObject;
using platform::NavMeshAgent;
using platform::NavMeshObstacle;
using platform::Vector3;

class Obstacles : public nav_testing::NavFixture {
  protected:
    // No test bakes again after this, so the obstacles placed later are absent from the baked
    // mesh, and agents have to avoid them while walking. A failed bake ends the test before its
    // body runs.
    void SetUp() override {
        nav_testing::addFloor(nav);
        ASSERT_TRUE(nav.bake());
    }
    NavMeshAgent& spawn(const Vector3& at) {
        GameObject& object = world.CreateGameObject("Walker");
        object.transform().setPosition(at);
        return object.AddComponent<NavMeshAgent>();
    }
    // Sets the box size and the radius together, so one call serves either shape. The 2 m box
    // placed at y = 1 spans y = 0 to 2 and so stands on the floor.
    NavMeshObstacle& place(NavMeshObstacle::Shape shape, const Vector3& at, float yaw) {
        GameObject& object = world.CreateGameObject("Obstacle");
        object.transform().setPosition(at);
        object.transform().setRotation(platform::Euler(0, yaw, 0));
        NavMeshObstacle& obstacle = object.AddComponent<NavMeshObstacle>();
        obstacle.shape = shape;
        obstacle.size = Vector3(2, 2, 2);
        obstacle.radius = 1.0f;
        return obstacle;
    }
};

// Horizontal gap between a point and a 2 m box (yawed) or a 1 m-radius circle at the origin.
float gapToObstacle(NavMeshObstacle::Shape shape, float yaw, const Vector3& p) {
    if (shape == NavMeshObstacle::Shape::Capsule) {
        return std::hypot(p.x, p.z) - 1.0f;
    }
    // Turning the point back by the yaw lets the box be measured along its own axes. At 45° the
    // point (-2, 0, 0) lands 1.414 out on both axes, 0.414 beyond each face, which gives a gap of
    // 0.586.
    const Vector3 local = glm::inverse(platform::Euler(0, yaw, 0)) * Vector3(p.x, 0, p.z);
    const float dx = std::max(std::abs(local.x) - 1.0f, 0.0f);
    const float dz = std::max(std::abs(local.z) - 1.0f, 0.0f);
    // Inside the box the gap is negative: the depth to the nearest face, reaching -1 at the
    // centre.
    if (dx == 0.0f && dz == 0.0f) {
        return -std::min(1.0f - std::abs(local.x), 1.0f - std::abs(local.z));
    }
    return std::hypot(dx, dz);
}

TEST_F(Obstacles, AgentsSteerAroundAnObstacleInTheirWayAndStillArrive) {
    struct Case {
        const char* what;
        NavMeshObstacle::Shape shape;
        float yaw;
    };
    const Case cases[] = {
        {"box", NavMeshObstacle::Shape::Box, 0.0f},
        {"turned box", NavMeshObstacle::Shape::Box, 45.0f},
        {"capsule", NavMeshObstacle::Shape::Capsule, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshObstacle& obstacle = place(c.shape, Vector3(0, 1, 0), c.yaw);
        // Starting 5 cm off the line through the obstacle's centre keeps the approach from being
        // exactly symmetric.
        NavMeshAgent& agent = spawn(Vector3(-8, 0, 0.05f));
        ASSERT_TRUE(agent.SetDestination(Vector3(8, 0, 0)));
        float closest = 100.0f;
        for (int frame = 0; frame < 10 * 60; ++frame) {
            step();
            closest =
                std::min(closest, gapToObstacle(c.shape, c.yaw, agent.transform().position()));
        }
        EXPECT_GE(closest, agent.radius - 0.05f);
        EXPECT_LT(agent.remainingDistance(), 0.05f);
        // The world lasts for the whole test, so both objects must go before the next shape is
        // tried, or the cases would disturb each other.
        world.Destroy(obstacle.gameObject());
        world.Destroy(agent.gameObject());
        step();
    }
}

TEST_F(Obstacles, ADisabledObstacleIsWalkedThrough) {
    NavMeshObstacle& obstacle = place(NavMeshObstacle::Shape::Box, Vector3(0, 1, 0), 0.0f);
    obstacle.setEnabled(false);
    NavMeshAgent& agent = spawn(Vector3(-8, 0, 0));
    agent.SetDestination(Vector3(8, 0, 0));
    float closest = 100.0f;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        step();
        closest = std::min(closest, gapToObstacle(NavMeshObstacle::Shape::Box, 0.0f,
                                                  agent.transform().position()));
    }
    // A gap below -0.9 needs both |x| and |z| under 0.1 in the same sample.
    EXPECT_LT(closest, -0.9f);  // straight through its middle
}

TEST_F(Obstacles, AnObstacleAboveTheAgentsHeadsIsNoObstacle) {
    place(NavMeshObstacle::Shape::Box, Vector3(0, 4, 0), 0.0f);  // 3 m to 5 m up
    NavMeshAgent& agent = spawn(Vector3(-8, 0, 0));
    agent.SetDestination(Vector3(8, 0, 0));
    float farthest = 0.0f;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        step();
        farthest = std::max(farthest, std::abs(agent.transform().position().z));
    }
    EXPECT_LT(farthest, 0.01f);
}

TEST_F(Obstacles, AMovingObstacleReportsItsVelocity) {
    NavMeshObstacle& obstacle = place(NavMeshObstacle::Shape::Capsule, Vector3(-5, 1, 5), 0.0f);
    for (int frame = 0; frame < 30; ++frame) {
        // Moving 0.05 m per step of 0.02 s makes 2.5 m/s.
        obstacle.transform().setPosition(obstacle.transform().position() + Vector3(0.05f, 0, 0));
        step(1, 0.02);
    }
    EXPECT_NEAR(obstacle.velocity().x, 2.5f, 1e-3f);
    EXPECT_NEAR(obstacle.velocity().z, 0.0f, 1e-3f);
}

TEST_F(Obstacles, AgentsWalkingHeadOnPassEachOtherWithoutOverlapping) {
    // The second time one of them steps only every third frame, as agents far from the view.
    for (const int westInterval : {1, 3}) {
        SCOPED_TRACE(westInterval);
        NavMeshAgent& east = spawn(Vector3(-8, 0, 0));
        NavMeshAgent& west = spawn(Vector3(8, 0, 0.02f));
        west.setStepInterval(westInterval);
        east.SetDestination(Vector3(8, 0, 0));
        west.SetDestination(Vector3(-8, 0, 0));
        float closest = 100.0f;
        for (int frame = 0; frame < 10 * 60; ++frame) {
            step();
            const Vector3 a = east.transform().position();
            const Vector3 b = west.transform().position();
            closest = std::min(closest, std::hypot(a.x - b.x, a.z - b.z));
        }
        // Centres closer than the two radii together mean overlap; 10 cm of that is tolerated.
        EXPECT_GE(closest, east.radius + west.radius - 0.1f);
        EXPECT_LT(east.remainingDistance(), 0.05f);
        EXPECT_LT(west.remainingDistance(), 0.05f);
        world.Destroy(east.gameObject());
        world.Destroy(west.gameObject());
        step();
    }
}

}  // namespace
