/*
 * Drives navigation agents through simulated frames and checks how they plan, walk, turn, brake
 * and follow their objects. Tests first bake a floor, with or without a wall at the origin, then
 * spawn an agent, since placing happens when the component is added. A destination set in one
 * frame leaves the path pending, and the following step delivers it, so the tests step before they
 * read path results. The World and the navigation service come from the fixture and are shared by
 * everything within a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSourceTag.h"
#include "tests/platform/nav/NavFixture.h"

namespace {

using platform::GameObject;
using platform::NavMeshAgent;
using platform::Vector3;

// Remaining distance while a path is pending. It differs from 0, which an agent without a
// destination reports.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class Agents : public nav_testing::NavFixture {
  protected:
    // The position is set before the component is added, because the agent looks for the mesh as
    // it is added. In the other order it would be placed from wherever a new object starts.
    NavMeshAgent& spawn(const Vector3& at, const char* name = "Walker") {
        GameObject& object = world.CreateGameObject(name);
        object.transform().setPosition(at);
        return object.AddComponent<NavMeshAgent>();
    }
    static Vector3 positionOf(const NavMeshAgent& agent) { return agent.transform().position(); }
    // Ignores height, so small differences between the agent and the surface don't count toward
    // the distance.
    static float flatDistance(const Vector3& a, const Vector3& b) {
        return std::hypot(a.x - b.x, a.z - b.z);
    }
    // The wall's footprint is 1 m by 12 m around the origin. The bounds are strict, so a point
    // exactly on a face, such as x = 0.5, counts as outside.
    static bool insideWall(const Vector3& p) {
        return std::abs(p.x) < 0.5f && std::abs(p.z) < 6.0f;
    }
};

TEST_F(Agents, APathIsPendingOnTheFrameOfSetDestinationAndReadyOnTheNext) {
    bakeFloorWithWall();
    NavMeshAgent& agent = spawn(Vector3(-5, 0, 0));
    ASSERT_TRUE(agent.isOnNavMesh());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);

    ASSERT_TRUE(agent.SetDestination(Vector3(5, 0, 0)));
    EXPECT_TRUE(agent.pathPending());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), kInfinity);
    EXPECT_TRUE(platform::Approximately(agent.destination(), Vector3(5, 0, 0)));

    step();
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), platform::NavMeshPathStatus::PathComplete);
    // Measured from the agent's present position, since the step that delivered the path may also
    // have moved it.
    const float expected =
        nav.CalculatePath(positionOf(agent), Vector3(5, 0, 0), platform::kAllAreas).length();
    EXPECT_NEAR(agent.remainingDistance(), expected, 0.2f);
    // The straight line is 10 m. Rounding the wall's end at |z| = 6 takes about 2 * hypot(5, 6) =
    // 15.6 m, so a value above 14 shows that the detour was counted.
    EXPECT_GT(agent.remainingDistance(), 14.0f);
}

// Asks for a destination in its first Update and notes the remaining distance after it.
class Requester : public platform::Behaviour {
  public:
    void Update() override {
        if (!agent) {
            agent = GetComponent<NavMeshAgent>();
            agent->SetDestination(Vector3(5, 0, 0));
        } else if (afterNextUpdate < 0.0f) {
            afterNextUpdate = agent->remainingDistance();
        }
    }
    // Relies on Update having run earlier in the frame to fill in the agent pointer. An infinite
    // sample is not below zero, so the first reading is kept.
    void LateUpdate() override {
        if (sameFrameLate < 0.0f) {
            sameFrameLate = agent->remainingDistance();
        }
    }
    NavMeshAgent* agent = nullptr;
    // Negative marks a reading not yet taken, which works because distances are zero or more.
    float sameFrameLate = -1.0f;
    float afterNextUpdate = -1.0f;
};

TEST_F(Agents, ADestinationSetInUpdateIsReadyForTheNextFramesUpdate) {
    bakeFloorWithWall();
    NavMeshAgent& agent = spawn(Vector3(-5, 0, 0));
    Requester& requester = agent.gameObject().AddComponent<Requester>();
    // Frame one makes the request and takes the late sample. In frame two Update finds the pointer
    // set and takes the other sample.
    step(2);
    EXPECT_EQ(requester.sameFrameLate, kInfinity);
    EXPECT_TRUE(std::isfinite(requester.afterNextUpdate));
}

TEST_F(Agents, ReachTheDestinationAroundTheWallWithinTheStoppingDistance) {
    bakeFloorWithWall();
    struct Case {
        float stop;
        int interval;  // frames between two steps, as for agents far from the view
    };
    // Pairs stopping distances with step intervals, because an agent stepped once in four frames
    // covers more ground per step and could overshoot its stop or cut into the wall.
    for (const Case c :
         {Case{0.0f, 1}, Case{1.0f, 1}, Case{3.0f, 1}, Case{0.0f, 4}, Case{3.0f, 4}}) {
        SCOPED_TRACE(testing::Message() << "stop " << c.stop << ", every " << c.interval);
        const float stop = c.stop;
        NavMeshAgent& agent = spawn(Vector3(-5, 0, 0));
        agent.stoppingDistance = stop;
        agent.setStepInterval(c.interval);
        ASSERT_TRUE(agent.SetDestination(Vector3(5, 0, 0)));
        // 600 frames are ten seconds at 60 frames a second, enough to walk the detour of about 16
        // m and come to rest. The wall is checked after each frame, so a brief cut through it is
        // caught too.
        for (int frame = 0; frame < 10 * 60; ++frame) {
            step();
            ASSERT_FALSE(insideWall(positionOf(agent))) << "frame " << frame;
        }
        EXPECT_LE(agent.remainingDistance(), stop + 0.05f);
        EXPECT_LE(flatDistance(positionOf(agent), Vector3(5, 0, 0)), stop + 0.05f);
        // Guards against stopping too early: with a stop of 3 the agent must rest between 2.7 and
        // 3.05 m away. With a stop of 0 this bound is negative and holds trivially.
        EXPECT_GE(flatDistance(positionOf(agent), Vector3(5, 0, 0)), stop - 0.3f);
        EXPECT_LT(glm::length(agent.velocity()), 0.01f);
        EXPECT_NEAR(positionOf(agent).y, 0.0f, 0.05f);
        // The extra step gives the removal a frame to take effect before the next case spawns an
        // agent at the same point.
        world.Destroy(agent.gameObject());
        step();
    }
}

TEST_F(Agents, SpeedUpAtTheirAccelerationToTheirSpeed) {
    nav_testing::addFloor(nav);
    ASSERT_TRUE(nav.bake());
    NavMeshAgent& agent = spawn(Vector3(-9, 0, 0));
    agent.speed = 3.0f;
    agent.acceleration = 4.0f;
    agent.SetDestination(Vector3(9, 0, 0));
    step();  // the path arrives and the first step is taken
    stepSeconds(0.5);
    // The step before the half second also accelerates, hence the added 1/60 s: 4 * 0.517 is about
    // 2.07 m/s, still under the limit of 3.
    EXPECT_NEAR(glm::length(agent.velocity()), 4.0f * (0.5f + 1.0f / 60.0f), 0.1f);
    // Unlimited, the speed would now be about 6 m/s, so reading 3 proves the cap. The goal is 18 m
    // from the start, too far for braking to have begun.
    stepSeconds(1.0);
    EXPECT_NEAR(glm::length(agent.velocity()), 3.0f, 1e-3f);
    EXPECT_NEAR(agent.velocity().x, 3.0f, 1e-3f);
    EXPECT_NEAR(glm::length(agent.desiredVelocity()), 3.0f, 1e-3f);
}

TEST_F(Agents, TurnTowardTheirMotionAtTheirAngularSpeed) {
    nav_testing::addFloor(nav);
    ASSERT_TRUE(nav.bake());
    NavMeshAgent& turning = spawn(Vector3(-9, 0, -5), "Turning");
    NavMeshAgent& fixed = spawn(Vector3(-9, 0, 5), "Fixed");
    fixed.updateRotation = false;
    for (NavMeshAgent* agent : {&turning, &fixed}) {
        agent->angularSpeed = 90.0f;
        agent->SetDestination(positionOf(*agent) + Vector3(15, 0, 0));  // yaw 90
    }
    step();
    stepSeconds(0.5);
    // Starting from yaw 0, 90 degrees a second for 0.517 s gives about 46.5 degrees. A further
    // second would reach 136.5, so the later check at 90 shows that the turn ends at the direction
    // of motion.
    EXPECT_NEAR(turning.transform().eulerAngles().y, 90.0f * (0.5f + 1.0f / 60.0f), 2.0f);
    stepSeconds(1.0);
    EXPECT_NEAR(turning.transform().eulerAngles().y, 90.0f, 0.5f);
    EXPECT_TRUE(platform::Approximately(fixed.transform().rotation(), platform::kIdentity));
}

TEST_F(Agents, WarpMovesTheAgentAndDropsItsPathOrRefusesAPointOffTheMesh) {
    bakeFloorWithWall();
    NavMeshAgent& agent = spawn(Vector3(-5, 0, 0));
    agent.SetDestination(Vector3(5, 0, 0));
    stepSeconds(0.5);
    ASSERT_TRUE(agent.hasPath());

    // The point lies 0.5 m above the floor, and the agent lands on the surface at y = 0.
    ASSERT_TRUE(agent.Warp(Vector3(3, 0.5f, -3)));
    EXPECT_TRUE(platform::Approximately(positionOf(agent), Vector3(3, 0, -3)));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_EQ(glm::length(agent.velocity()), 0.0f);
    // Time passes without a destination to show that no leftover path or velocity carries the
    // agent away.
    stepSeconds(0.5);
    EXPECT_TRUE(platform::Approximately(positionOf(agent), Vector3(3, 0, -3)));

    // The refused warp must leave the agent where it stood and still on the mesh, so a caller can
    // carry on after a false result.
    EXPECT_FALSE(agent.Warp(Vector3(40, 0, 0)));
    EXPECT_TRUE(logged("Warp found no navigation mesh near the point"));
    EXPECT_TRUE(platform::Approximately(positionOf(agent), Vector3(3, 0, -3)));
    EXPECT_TRUE(agent.isOnNavMesh());
    // Warped agents walk on from where they landed.
    ASSERT_TRUE(agent.SetDestination(Vector3(3, 0, -8)));
    stepSeconds(3.0);
    EXPECT_LT(flatDistance(positionOf(agent), Vector3(3, 0, -8)), 0.05f);
}

TEST_F(Agents, ResetPathDropsThePathAndTheAgentBrakesToAStand) {
    bakeFloorWithWall();
    NavMeshAgent& agent = spawn(Vector3(-5, 0, 0));
    agent.SetDestination(Vector3(5, 0, 0));
    stepSeconds(1.0);
    // The agent has to be moving here, or the braking checks below would pass without testing
    // anything.
    ASSERT_GT(glm::length(agent.velocity()), 1.0f);

    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    stepSeconds(1.0);
    // Compared exactly with zero: braking has to end in a full stop, not in a slow creep.
    EXPECT_EQ(glm::length(agent.velocity()), 0.0f);
    const Vector3 stood = positionOf(agent);
    stepSeconds(1.0);
    EXPECT_TRUE(platform::Approximately(positionOf(agent), stood));

    // A request dropped before its path came never arrives.
    agent.SetDestination(Vector3(5, 0, 0));
    // No step lies between request and reset, so the search is still outstanding when it is
    // dropped.
    agent.ResetPath();
    step();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
}

TEST_F(Agents, IsStoppedBrakesButKeepsThePath) {
    nav_testing::addFloor(nav);
    ASSERT_TRUE(nav.bake());
    NavMeshAgent& agent = spawn(Vector3(-9, 0, 0));
    agent.SetDestination(Vector3(9, 0, 0));
    stepSeconds(1.0);
    agent.isStopped = true;
    stepSeconds(1.0);
    EXPECT_EQ(glm::length(agent.velocity()), 0.0f);
    EXPECT_TRUE(agent.hasPath());
    // Clearing the flag is enough to resume. No new SetDestination is made, so the walk to the end
    // uses the kept path.
    agent.isStopped = false;
    stepSeconds(6.0);
    EXPECT_LT(agent.remainingDistance(), 0.05f);
}

TEST_F(Agents, WithUpdatePositionOffOnlyTheAgentMoves) {
    nav_testing::addFloor(nav);
    ASSERT_TRUE(nav.bake());
    NavMeshAgent& agent = spawn(Vector3(-9, 0, 0));
    agent.updatePosition = false;
    agent.SetDestination(Vector3(9, 0, 0));
    stepSeconds(1.0);
    EXPECT_TRUE(platform::Approximately(positionOf(agent), Vector3(-9, 0, 0)));
    // The agent has gone more than a metre from x = -9 while its object stayed there.
    EXPECT_GT(agent.nextPosition().x, -8.0f);
    // Switched back on, the object joins its agent.
    agent.updatePosition = true;
    step();
    EXPECT_NEAR(positionOf(agent).x, agent.nextPosition().x, 1e-4f);
}

TEST_F(Agents, WithUpdatePositionOffTheAgentIsToldWhereItsMovedObjectIs) {
    bakeFloorWithWall();
    NavMeshAgent& agent = spawn(Vector3(-5, 0, -8));
    agent.updatePosition = false;
    agent.SetDestination(Vector3(5, 0, -8));
    step();
    // At z = -8 the route passes beyond the wall's end and runs straight along x, so moving the
    // agent from about -5 to -4 shortens it by about 1 m.
    const float before = agent.remainingDistance();
    // Something else carried the object a metre along: the agent follows and keeps its path.
    agent.transform().setPosition(Vector3(-4, 0, -8));
    agent.setNextPosition(agent.transform().position());
    EXPECT_NEAR(agent.nextPosition().x, -4.0f, 0.05f);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_NEAR(agent.remainingDistance(), before - 1.0f, 0.1f);
    // It walks over the surface, so it cannot be told through the wall.
    agent.setNextPosition(Vector3(-1.5f, 0, -8));
    // The target lies inside the wall's footprint. The agent ends where the surface walk stops,
    // not at the requested point.
    agent.setNextPosition(Vector3(-0.2f, 0, 0));
    EXPECT_FALSE(insideWall(agent.nextPosition()));
    // A jump is a new placing, and the destination is searched again.
    agent.setNextPosition(Vector3(5, 0, 8));
    EXPECT_NEAR(agent.nextPosition().z, 8.0f, 0.05f);
    EXPECT_TRUE(agent.pathPending());
    // While the agent moves its object itself, it is not told.
    agent.updatePosition = true;
    agent.setNextPosition(Vector3(0, 0, -9));
    // The request for z = -9 was ignored, so the agent keeps z = 8 from the jump before.
    EXPECT_NEAR(agent.nextPosition().z, 8.0f, 0.05f);
}

TEST_F(Agents, MovingTheDestinationALittleAdjustsTheCompletePathAtOnce) {
    nav_testing::addFloor(nav);
    ASSERT_TRUE(nav.bake());
    NavMeshAgent& agent = spawn(Vector3(-9, 0, 0));
    Vector3 target(2, 0, 0);
    agent.SetDestination(target);
    step();
    for (int pass = 0; pass < 10; ++pass) {
        // Shifts the target by about 0.58 m per pass, so after ten passes it is at (7, 0, 3). Such
        // shifts are absorbed without a pending frame, which keeps a chasing agent from waiting on
        // a search.
        target += Vector3(0.5f, 0, 0.3f);  // a chased target drifting away
        ASSERT_TRUE(agent.SetDestination(target));
        EXPECT_FALSE(agent.pathPending());
        EXPECT_TRUE(platform::Approximately(agent.destination(), target));
        // On the open floor the adjusted path is a straight line, so its length must equal the
        // flat distance.
        EXPECT_NEAR(agent.remainingDistance(), flatDistance(positionOf(agent), target), 0.01f);
        step(6);
    }
    // A jump across the floor needs a new search.
    ASSERT_TRUE(agent.SetDestination(Vector3(-9, 0, 9)));
    EXPECT_TRUE(agent.pathPending());
    EXPECT_EQ(agent.remainingDistance(), kInfinity);
}

TEST_F(Agents, OffTheMeshSetDestinationFailsWithOneWarning) {
    bakeFloorWithWall();
    NavMeshAgent& stray = spawn(Vector3(40, 0, 40), "Stray");
    EXPECT_TRUE(logged("NavMeshAgent 'Stray' is not close enough to the navigation mesh"));
    EXPECT_FALSE(stray.isOnNavMesh());
    EXPECT_FALSE(stray.SetDestination(Vector3(0, 0, 5)));
    EXPECT_FALSE(stray.SetDestination(Vector3(0, 0, 5)));
    // Two calls failed above, yet one message is logged, so a caller that retries each frame
    // doesn't flood the log.
    EXPECT_EQ(platform::Log::countContaining("'Stray': SetDestination needs an active agent"), 1u);

    NavMeshAgent& walker = spawn(Vector3(-5, 0, 0));
    // This agent is on the mesh, so the failure comes from the destination alone, and no request
    // is left pending.
    EXPECT_FALSE(walker.SetDestination(Vector3(40, 0, 40)));  // nothing walkable near it
    EXPECT_FALSE(walker.pathPending());

    // Carried back over the mesh, the stray joins it.
    stray.transform().setPosition(Vector3(5, 0, 5));
    // Joining happens during a frame, not at the moment the transform is set.
    step();
    EXPECT_TRUE(stray.isOnNavMesh());
    EXPECT_TRUE(stray.SetDestination(Vector3(5, 0, -5)));
}

TEST_F(Agents, AgentsOfASceneArePlacedWhenItsMeshIsBaked) {
    // Two yards far apart, each with a walker standing a little above its ground.
    const auto yard = [](const Vector3& center) {
        // Captures the center by value, because the scene builder runs at load time, after this
        // call has returned.
        return [center](platform::World& w) {
            w.CreateGameObject("Ground").AddComponent<platform::NavMeshSourceTag>(
                center + Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
            GameObject& walker = w.CreateGameObject("Walker");
            // The ground's top is at y = 0: its box is centered at -0.5 and is 1 m high. The
            // walker starts 1 m above and must be set down onto it.
            walker.transform().setPosition(center + Vector3(2, 1.0f, 2));
            walker.AddComponent<NavMeshAgent>();
        };
    };
    world.scenes().add("Near", yard(Vector3(0)));
    world.scenes().add("Far", yard(Vector3(300, 0, 0)));
    for (const auto& [scene, center] :
         {std::pair{"Near", Vector3(0)}, {"Far", Vector3(300, 0, 0)}}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(world.LoadSceneImmediately(scene));
        NavMeshAgent* agent = world.FindObjectOfType<NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
        EXPECT_TRUE(agent->isOnNavMesh());
        EXPECT_TRUE(platform::Approximately(positionOf(*agent), center + Vector3(2, 0, 2)));
    }
    // The far walker woke while the near yard's mesh was still there; it waited for its own.
    EXPECT_FALSE(logged("not close enough"));
}

TEST_F(Agents, FollowTheirObjectWhenSomethingElseMovesIt) {
    bakeFloorWithWall();
    NavMeshAgent& agent = spawn(Vector3(-5, 0, 0));
    // A small push is walked over the surface; the wall stops it.
    agent.transform().setPosition(Vector3(-3, 0, 0));
    step();
    EXPECT_TRUE(platform::Approximately(agent.nextPosition(), Vector3(-3, 0, 0)));
    // Inside the wall's footprint. The agent stops short of x = -1 and its object is pulled back
    // to it, so the two don't drift apart.
    agent.transform().setPosition(Vector3(-0.2f, 0, 0));
    step();
    EXPECT_LT(agent.nextPosition().x, -1.0f);
    EXPECT_LT(positionOf(agent).x, -1.0f);
    // A jump places it anew, past the wall, and its destination is searched again.
    agent.SetDestination(Vector3(5, 0, 5));
    step();
    agent.transform().setPosition(Vector3(5, 0, -5));
    step();
    EXPECT_NEAR(agent.nextPosition().x, 5.0f, 0.1f);
    EXPECT_TRUE(agent.pathPending());
    step();
    // After the jump to (5, 0, -5), the route to (5, 0, 5) is a straight 10 m on the far side of
    // the wall.
    EXPECT_NEAR(agent.remainingDistance(), 10.0f, 0.2f);
}

TEST_F(Agents, StandStillAtTimeScaleZero) {
    nav_testing::addFloor(nav);
    ASSERT_TRUE(nav.bake());
    NavMeshAgent& agent = spawn(Vector3(-9, 0, 0));
    agent.SetDestination(Vector3(9, 0, 0));
    world.setTimeScale(0.0f);
    // Frames still run at time scale zero, but they carry no scaled time, so the agent gets a path
    // and takes no distance from it.
    stepSeconds(1.0);
    EXPECT_TRUE(platform::Approximately(positionOf(agent), Vector3(-9, 0, 0)));
    EXPECT_TRUE(agent.hasPath());  // paths are still computed
}

TEST_F(Agents, DisabledOrDestroyedAgentsLeaveTheMesh) {
    bakeFloorWithWall();
    NavMeshAgent& agent = spawn(Vector3(-5, 0, 0));
    agent.SetDestination(Vector3(5, 0, 0));
    step();
    agent.setEnabled(false);
    // No step comes in between: disabling takes the agent off the mesh and drops its path at once.
    // Enabling it below puts it back just as directly.
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.SetDestination(Vector3(5, 0, 0)));
    const Vector3 stood = positionOf(agent);
    stepSeconds(0.5);
    EXPECT_TRUE(platform::Approximately(positionOf(agent), stood));

    agent.setEnabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.SetDestination(Vector3(5, 0, 0)));

    // The agent is destroyed with a request still outstanding. The frames that follow must cope
    // with a search whose agent is gone, and a new agent then uses the same service.
    world.Destroy(agent.gameObject());
    stepSeconds(0.5);  // the service goes on without it
    spawn(Vector3(-5, 0, 0)).SetDestination(Vector3(5, 0, 0));
    stepSeconds(0.5);
}

}  // namespace
