/*
 * Checks what a bake turns into walkable surface and what path and position queries answer on it.
 * Geometry reaches the bake in two ways, by calls on the service or from tagged objects in the
 * world, and a bake or a scene load then builds the mesh that the queries read. Geometry added by
 * calls survives a direct bake, so tests that need a fresh start clear it, whereas a scene load
 * uses it up. Failures are seen through return values and log messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSourceTag.h"
#include "tests/platform/nav/NavFixture.h"

namespace {

using platform::GameObject;
using platform::kAllAreas;
using platform::NavMeshPathStatus;
using platform::NavMeshSourceTag;
using platform::Vector3;

class BakeAndQuery : public nav_testing::NavFixture {};

TEST_F(BakeAndQuery, APathLeadsAroundTheWall) {
    bakeFloorWithWall();
    const platform::NavMeshPath path =
        nav.CalculatePath(Vector3(-5, 0, 0), Vector3(5, 0, 0), kAllAreas);
    ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The start, at least one turn at the wall's end, and the goal.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -5.0f, 0.05f);
    EXPECT_NEAR(path.corners.back().x, 5.0f, 0.05f);
    // Around an end of the wall, beyond |z| = 6 and back: far longer than the straight 10 m.
    EXPECT_GT(path.length(), 2.0f * std::hypot(5.0f, 6.0f) - 0.5f);
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        // No leg of the path crosses the wall's footprint.
        const Vector3 a = path.corners[i - 1];
        const Vector3 b = path.corners[i];
        // Tests points at hundredths of a leg, about 8 cm apart on a leg of 8 m, which is much
        // finer than the wall's 1 m thickness. Points exactly on the wall's faces would pass.
        for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
            const Vector3 p = a + (b - a) * t;
            ASSERT_FALSE(std::abs(p.x) < 0.5f && std::abs(p.z) < 6.0f)
                << "leg " << i << " passes through the wall at " << p.x << ", " << p.z;
        }
    }
}

TEST_F(BakeAndQuery, SamplePositionFindsTheNearestPointWithinTheDistanceOnly) {
    bakeFloorWithWall();
    struct Case {
        const char* what;
        Vector3 point;
        float maxDistance;
        std::optional<Vector3> expected;  // none: nothing within the distance
    };
    // The misses come from reach alone: from x = 15 the floor's edge is about 5 m away, more than
    // the 2 m allowed, and in the wall's middle the walkable surface begins beyond 0.8 m.
    const Case cases[] = {
        {"just above the floor", {3, 0.5f, 3}, 1.0f, Vector3(3, 0, 3)},
        {"on the floor, zero distance", {3, 0, -4}, 0.0f, Vector3(3, 0, -4)},
        {"high above the floor", {3, 3, 3}, 2.0f, std::nullopt},
        {"beside the floor, short reach", {15, 0, 0}, 2.0f, std::nullopt},
        {"far from everything", {500, 0, 500}, 100.0f, std::nullopt},
        {"inside the wall, short reach", {0, 0, 0}, 0.8f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = nav.SamplePosition(c.point, c.maxDistance, kAllAreas);
        // Must stop the test on a mismatch, because the lines below read the expected point
        // whenever there is a hit.
        ASSERT_EQ(hit.has_value(), c.expected.has_value());
        if (hit) {
            EXPECT_LT(platform::Distance(hit->position, *c.expected), 0.01f);
            EXPECT_NEAR(hit->distance, platform::Distance(c.point, hit->position), 1e-4f);
            EXPECT_EQ(hit->area, platform::kWalkableArea);
        }
    }
    // From beside the floor with a longer reach: the edge of the floor, kept clear by the
    // agent radius, and nothing nearer.
    const auto edge = nav.SamplePosition(Vector3(15, 0, 2), 8.0f, kAllAreas);
    ASSERT_TRUE(edge.has_value());
    // The nearest point on a straight edge lies square across from the query, so z stays at 2
    // while x falls just inside the floor's border at 10.
    EXPECT_NEAR(edge->position.z, 2.0f, 0.01f);
    EXPECT_GT(edge->position.x, 9.0f);
    EXPECT_LT(edge->position.x, 10.0f);
}

TEST_F(BakeAndQuery, AreaMasksKeepSamplesAndPathsOnTheirAreas) {
    nav_testing::addFloor(nav);
    // This box spans x from 10 to 20 and meets the floor's edge, so the two areas join into one
    // surface that a path can cross.
    nav.addWalkableBox(Vector3(15, -0.5f, 0), Vector3(10, 1, 20), platform::kIdentity, 2);
    ASSERT_TRUE(nav.bake());

    // The query stands over the other area, so with mask 1 the nearest point is back across the
    // border, about 8 m away. The reach of 20 allows for that.
    const auto groundOnly = nav.SamplePosition(Vector3(18, 0, 0), 20.0f, 1);
    ASSERT_TRUE(groundOnly.has_value());
    EXPECT_LT(groundOnly->position.x, 10.5f);
    EXPECT_EQ(groundOnly->area, 1);
    const auto grass = nav.SamplePosition(Vector3(18, 0, 0), 1.0f, platform::areaBit(2));
    ASSERT_TRUE(grass.has_value());
    EXPECT_EQ(grass->area, 2);

    EXPECT_EQ(nav.CalculatePath(Vector3(-5, 0, 0), Vector3(18, 0, 0), kAllAreas).status,
              NavMeshPathStatus::PathComplete);
    // The same route as above, but the goal lies on an area the mask leaves out. The result is
    // invalid, not partial.
    EXPECT_EQ(nav.CalculatePath(Vector3(-5, 0, 0), Vector3(18, 0, 0), 1).status,
              NavMeshPathStatus::PathInvalid);
}

TEST_F(BakeAndQuery, APathToAnUnreachableIslandIsPartialAndEndsAtTheNearestReachablePoint) {
    nav_testing::addFloor(nav);
    // The island spans x from 27 to 33, which leaves a gap of 17 m after the floor's edge at 10.
    nav.addWalkableBox(Vector3(30, -0.5f, 0), Vector3(6, 1, 6), platform::kIdentity);
    ASSERT_TRUE(nav.bake());
    const platform::NavMeshPath path =
        nav.CalculatePath(Vector3(-5, 0, 0), Vector3(30, 0, 0), kAllAreas);
    ASSERT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_GT(path.corners.back().x, 9.0f);
    EXPECT_LT(path.corners.back().x, 10.0f);
}

TEST_F(BakeAndQuery, TrianglesAreWalkedOnFromTheSideTheyRunClockwiseOnSeenFromAbove) {
    const std::vector<Vector3> quad = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Corners 0, 2, 1 run from (-5, -5) to (5, 5) to (5, -5) in x and z, which is clockwise from
    // above with x to the right and z up. The other list visits the same corners the opposite way
    // round.
    const std::vector<int> clockwise = {0, 2, 1, 0, 3, 2};
    const std::vector<int> counterClockwise = {0, 1, 2, 0, 2, 3};

    nav.addTriangles(quad, clockwise);
    ASSERT_TRUE(nav.bake());
    EXPECT_TRUE(nav.SamplePosition(Vector3(0, 0.2f, 0), 0.5f, kAllAreas).has_value());

    // Without this the upward quad from the first bake would still be there and the next bake
    // would succeed.
    nav.clearGeometry();
    nav.addTriangles(quad, counterClockwise);
    EXPECT_FALSE(nav.bake());
    EXPECT_TRUE(logged("faces down, so none is walkable"));

    // A mirrored object keeps its upper side up.
    nav.clearGeometry();
    GameObject& mirrored = world.CreateGameObject("Mirrored");
    // Mirroring one axis reverses the winding of the placed triangles, so the bake has to turn
    // them back or this floor would count as facing down.
    mirrored.transform().setLocalScale(Vector3(-1, 1, 1));
    mirrored.AddComponent<NavMeshSourceTag>(quad, clockwise);
    ASSERT_TRUE(nav.bake());
    EXPECT_TRUE(nav.SamplePosition(Vector3(0, 0.2f, 0), 0.5f, kAllAreas).has_value());
}

TEST_F(BakeAndQuery, TheInsideOfAThickPlatformIsNotWalkableButItsTopAndTheFloorBelowAre) {
    nav_testing::addFloor(nav);
    nav.addWalkableBox(Vector3(0, 6.5f, 0), Vector3(8, 3, 8), platform::kIdentity);  // 5 to 8 m
    ASSERT_TRUE(nav.bake());
    // From 8.3 with a reach of 0.5 the top at 8 is found.
    const auto top = nav.SamplePosition(Vector3(0, 8.3f, 0), 0.5f, kAllAreas);
    ASSERT_TRUE(top.has_value());
    EXPECT_NEAR(top->position.y, 8.0f, 0.05f);
    // 5.2 is inside the solid, just above its underside. The reach covers 4.7 to 5.7, so a surface
    // wrongly baked at the bottom face would be found.
    EXPECT_FALSE(nav.SamplePosition(Vector3(0, 5.2f, 0), 0.5f, kAllAreas).has_value());
    const auto below = nav.SamplePosition(Vector3(0, 0.3f, 0), 0.5f, kAllAreas);
    ASSERT_TRUE(below.has_value());
    EXPECT_NEAR(below->position.y, 0.0f, 0.05f);
}

TEST_F(BakeAndQuery, AWorldWithoutWalkableGeometryHasNoMeshAndQueriesFailCleanly) {
    EXPECT_FALSE(nav.bake());
    EXPECT_TRUE(logged("no walkable geometry"));
    EXPECT_FALSE(nav.hasMesh());
    EXPECT_FALSE(nav.SamplePosition(Vector3(0), 100.0f, kAllAreas).has_value());
    // Without a mesh the query still returns a path object, invalid and without corners, so
    // callers can check the status as usual.
    const platform::NavMeshPath path = nav.CalculatePath(Vector3(0), Vector3(1, 0, 0), kAllAreas);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());

    // Only blocking geometry: still nothing to walk on.
    nav.addObstacleBox(Vector3(0), Vector3(4), platform::kIdentity);
    EXPECT_FALSE(nav.bake());
    EXPECT_FALSE(nav.hasMesh());
}

TEST_F(BakeAndQuery, ASceneLoadBakesTheTaggedObjectsAndTheNextEmptySceneHasNoMesh) {
    world.scenes().add("Town", [](platform::World& w) {
        w.CreateGameObject("Ground").AddComponent<NavMeshSourceTag>(Vector3(0, -0.5f, 0),
                                                                    Vector3(20, 1, 20));
        platform::GameObject& wall = w.CreateGameObject("Wall");
        wall.transform().setPosition(Vector3(0, 1, 0));
        // The tag's unit box takes its size from the object's scale: 1 m thick, 2 m high and 12 m
        // long, and centered at y = 1 it stands on the ground.
        wall.transform().setLocalScale(Vector3(1, 2, 12));
        wall.AddComponent<NavMeshSourceTag>(Vector3(0), Vector3(1), platform::kNotWalkableArea);
    });
    world.scenes().add("Empty", [](platform::World&) {});

    ASSERT_TRUE(world.LoadSceneImmediately("Town"));
    ASSERT_TRUE(nav.hasMesh());
    const platform::NavMeshPath path =
        nav.CalculatePath(Vector3(-5, 0, 0), Vector3(5, 0, 0), kAllAreas);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_GT(path.length(), 14.0f);

    // The load must drop the previous scene's mesh, or agents could walk on ground that is gone.
    ASSERT_TRUE(world.LoadSceneImmediately("Empty"));
    EXPECT_FALSE(nav.hasMesh());
}

// A menu without agents has no use for a mesh, so a warning there would be noise. The same lack
// with an agent in the scene is reported.
TEST_F(BakeAndQuery, ASceneLoadReportsAMissingMeshOnlyWhenItsAgentsNeedOne) {
    struct Case {
        const char* scene;
        bool withAgent;
        bool reported;
    };
    const Case cases[] = {{"Menu", false, false}, {"Stranded", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        world.scenes().add(c.scene, [withAgent = c.withAgent](platform::World& w) {
            if (withAgent) {
                w.CreateGameObject("Walker").AddComponent<platform::NavMeshAgent>();
            }
        });
        // Clears messages from the earlier case, so that the check below sees this load alone.
        platform::Log::clear();
        ASSERT_TRUE(world.LoadSceneImmediately(c.scene));
        EXPECT_FALSE(nav.hasMesh());
        EXPECT_EQ(logged("NavMesh: no walkable geometry"), c.reported);
    }
}

TEST_F(BakeAndQuery, GeometryAddedForASceneIsForgottenAfterItsBake) {
    world.scenes().add("Yard", [this](platform::World&) { nav_testing::addFloor(nav); });
    world.scenes().add("Empty", [](platform::World&) {});
    ASSERT_TRUE(world.LoadSceneImmediately("Yard"));
    EXPECT_TRUE(nav.hasMesh());
    // If the floor from the first load were kept, this scene would bake it again and have a mesh.
    ASSERT_TRUE(world.LoadSceneImmediately("Empty"));
    EXPECT_FALSE(nav.hasMesh());
}

TEST_F(BakeAndQuery, BadInputIsLoggedAndLeftOut) {
    nav_testing::addFloor(nav);
    platform::GameObject& broken = world.CreateGameObject("Broken");
    // Index 7 points past the two vertices, so using it would read outside the array.
    broken.AddComponent<NavMeshSourceTag>(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}},
                                          std::vector<int>{0, 1, 7});
    world.CreateGameObject("Odd").AddComponent<NavMeshSourceTag>(Vector3(0), Vector3(1), 20);
    nav.addWalkableBox(Vector3(0), Vector3(-1, 1, 1), platform::kIdentity);
    // The faulty pieces don't fail the bake, since the good floor is still there to build from.
    ASSERT_TRUE(nav.bake());
    EXPECT_TRUE(logged("'Broken' has the triangle index 7 outside its 2 vertices"));
    EXPECT_TRUE(logged("'Odd' has area 20"));
    EXPECT_TRUE(logged("negative or non-finite size"));

    EXPECT_FALSE(nav.SamplePosition(Vector3(0), -1.0f, kAllAreas).has_value());
    // Comparisons with NaN are false, so a plain test for a negative distance would let this one
    // through.
    EXPECT_FALSE(nav.SamplePosition(Vector3(0), NAN, kAllAreas).has_value());
    EXPECT_EQ(platform::Log::countContaining("SamplePosition needs a finite point"), 2u);
}

}  // namespace
