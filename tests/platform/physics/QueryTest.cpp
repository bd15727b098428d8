/*
 * Pins down what the physics queries of a world report: which collider a ray, sphere cast or
 * overlap finds, in what order, and with what distance, point and normal. Scenes are built from
 * colliders at hand-computed positions, then queried directly without running a physics step, so
 * the expected numbers follow from plain geometry. Most tests use the world and physics service
 * that the fixture sets up; the shape table and the missing-service check build worlds of their
 * own. Beyond geometry, the tests cover layer and trigger filtering, attached bodies, moved or
 * disabled colliders and the messages logged for bad input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsFixture.h"

using platform::BoxCollider;
using platform::Collider;
using platform::GameObject;
using platform::LayerMask;
using platform::QueryTriggerInteraction;
using platform::Vector3;

namespace {

class Queries : public testing_support::PhysicsFixture {
  protected:
    // Maps query results to object names and keeps their order, so a comparison with a literal
    // list checks order as well as content. Pointers are dereferenced unchecked, so the list must
    // hold no null.
    static std::vector<std::string> names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        for (const Collider* c : colliders) {
            out.push_back(c->gameObject().name());
        }
        return out;
    }
};

// The boxes have the default edge of 1, so their front faces lie at z = 19.5, 4.5 and 9.5.
// Creating the nearest one second means neither first-created nor last-created can pass for
// nearest.
TEST_F(Queries, ARayHitsTheNearestColliderWhateverTheCreationOrder) {
    staticBox("far", Vector3(0, 0, 20));
    staticBox("near", Vector3(0, 0, 5));
    staticBox("middle", Vector3(0, 0, 10));

    const auto hit = physics.Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "near");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-5f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-5f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-5f);
    // With no body attached, the hit's transform falls back to the collider's own; the body case
    // is tested further down.
    EXPECT_EQ(hit->rigidbody, nullptr);
    EXPECT_EQ(hit->transform, &hit->collider->transform());
}

TEST_F(Queries, RaysRespectLayerMasksAndTriggerSettings) {
    // The name has to be registered before GetMask looks it up below.
    LayerMask::SetLayerName(9, "QueryTestWalls");
    // The four boxes stand in one line along the ray, so whatever a filter rejects exposes the
    // next box behind it. The name found therefore tells exactly how far the filtering went.
    staticBox("trigger on Ignore Raycast", Vector3(0, 0, 2), Vector3(1.0f), 2).setIsTrigger(true);
    staticBox("trigger on Default", Vector3(0, 0, 4)).setIsTrigger(true);
    staticBox("wall", Vector3(0, 0, 6), Vector3(1.0f), 9);
    staticBox("default box", Vector3(0, 0, 8));

    struct Case {
        const char* what;
        int mask;
        QueryTriggerInteraction triggers;
        const char* expected;  // nullptr: no hit
    };
    const int walls = LayerMask::GetMask("QueryTestWalls");
    const Case cases[] = {
        {"default mask skips Ignore Raycast, hits triggers", platform::kDefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal, "trigger on Default"},
        {"a mask with layer 2 hits the trigger there", platform::kAllLayers,
         QueryTriggerInteraction::UseGlobal, "trigger on Ignore Raycast"},
        {"ignoring triggers reaches the wall", platform::kAllLayers,
         QueryTriggerInteraction::Ignore, "wall"},
        {"only the wall layer", walls, QueryTriggerInteraction::UseGlobal, "wall"},
        {"default layer without triggers", LayerMask::GetMask("Default"),
         QueryTriggerInteraction::Ignore, "default box"},
        {"an empty mask hits nothing", 0, QueryTriggerInteraction::Collide, nullptr},
    };
    // The trace adds the case's description to a failure message. ASSERT_TRUE leaves the whole
    // test, so a missing hit also ends the remaining cases, but it keeps the dereference after it
    // from touching an empty result.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = physics.Raycast(Vector3(0), Vector3(0, 0, 1), 100.0f, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->gameObject().name(), c.expected);
    }

    // Must come after the table, whose first two cases rely on UseGlobal still accepting triggers.
    // Now the default query passes both triggers and stops at the wall.
    physics.setQueriesHitTriggers(false);
    const auto hit = physics.Raycast(Vector3(0), Vector3(0, 0, 1));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "wall");
}

TEST_F(Queries, AnUnboundedRayReachesFarCollidersAndALimitStopsIt) {
    staticBox("far away", Vector3(0, 0, 20000.0f), Vector3(10.0f));

    // The direction has length 3 on purpose: distance is measured in world units, not in multiples
    // of the vector. The box's near face is at 20000 - 5 = 19995, where neighbouring floats are
    // about 0.002 apart, hence the wider tolerance.
    const auto unbounded = physics.Raycast(Vector3(0), Vector3(0, 0, 3));
    ASSERT_TRUE(unbounded);
    EXPECT_NEAR(unbounded->distance, 19995.0f, 1e-2f);

    // The limits bracket the face at 19995: 19990 falls short of it and 19996 just passes it.
    EXPECT_FALSE(physics.Raycast(Vector3(0), Vector3(0, 0, 1), 19990.0f));
    EXPECT_TRUE(physics.Raycast(Vector3(0), Vector3(0, 0, 1), 19996.0f));
    EXPECT_EQ(physics.RaycastAll(Vector3(0), Vector3(0, 0, 1)).size(), 1u);
}

// The first box spans -2 to 2 on each axis and so contains the origin. Its far side at z = 2 must
// not count as a hit, which leaves the box beyond.
TEST_F(Queries, ARayStartingInsideAColliderPassesOutOfIt) {
    staticBox("around the origin", Vector3(0), Vector3(4.0f));
    staticBox("beyond", Vector3(0, 0, 10));

    const auto hit = physics.Raycast(Vector3(0), Vector3(0, 0, 1));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "beyond");
}

TEST_F(Queries, HitDistancesAndNormalsMatchEachShape) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> build;
        Vector3 origin;
        Vector3 direction;
        float distance;
        Vector3 normal;
    };
    // Component of a unit vector at 45 degrees, since 0.5 + 0.5 = 1.
    const float diagonal = std::sqrt(0.5f);
    // Distances are worked out by hand from each shape's surface. A capsule's height includes its
    // caps: with height 4 the top is at y = 2, so a ray from y = 10 travels 8. Its straight side
    // reaches 2 - 0.5 = 1.5 up, so the side ray at y = 1 meets the cylinder and not a cap. A zero
    // normal means the direction is left unchecked.
    const Case cases[] = {
        {"sphere", [](GameObject& o) { o.AddComponent<platform::SphereCollider>(2.0f); },
         Vector3(0, 0, -10), Vector3(0, 0, 1), 8.0f, Vector3(0, 0, -1)},
        {"sphere under a scale of 3 on one axis",
         [](GameObject& o) {
             // A sphere stays round and takes the largest axis scale: radius 1 becomes 3 even
             // along z, whose own scale is 1, so the ray stops at z = -3 after 7 units.
             o.transform().setLocalScale(Vector3(1, 3, 1));
             o.AddComponent<platform::SphereCollider>(1.0f);
         },
         Vector3(0, 0, -10), Vector3(0, 0, 1), 7.0f, Vector3(0, 0, -1)},
        {"box turned 45 degrees, hit on its edge",
         [](GameObject& o) {
             // Turned 45 degrees, the box points an edge at the ray, half a face diagonal (the
             // square root of 2) from the centre. Two faces meet there and either normal would be
             // valid, so the expected normal is zero.
             o.transform().setRotation(platform::Euler(0, 45, 0));
             o.AddComponent<BoxCollider>(Vector3(2.0f));
         },
         Vector3(0, 0, -10), Vector3(0, 0, 1), 10.0f - std::sqrt(2.0f), Vector3(0)},
        {"box with an offset centre and scale",
         [](GameObject& o) {
             // Scale applies to the centre offset as well as the size: the centre moves to z = 2
             // and the half size becomes 1, putting the near face at z = 1, which is 11 from the
             // origin of the ray.
             o.transform().setLocalScale(Vector3(2.0f));
             o.AddComponent<BoxCollider>(Vector3(1.0f), Vector3(0, 0, 1));
         },
         Vector3(0, 0, -10), Vector3(0, 0, 1), 11.0f, Vector3(0, 0, -1)},
        {"capsule side",
         [](GameObject& o) { o.AddComponent<platform::CapsuleCollider>(0.5f, 4.0f); },
         Vector3(-10, 1.0f, 0), Vector3(1, 0, 0), 9.5f, Vector3(-1, 0, 0)},
        {"capsule end cap",
         [](GameObject& o) { o.AddComponent<platform::CapsuleCollider>(0.5f, 4.0f); },
         Vector3(0, 10, 0), Vector3(0, -1, 0), 8.0f, Vector3(0, 1, 0)},
        {"capsule along x, hit diagonally on its cap",
         [](GameObject& o) {
             // Lying along x with radius 1 and height 4, the capsule has its cap centres at x = -1
             // and x = 1. The ray starts 10 away from the second and aims straight at it, so it
             // travels 10 - 1 = 9.
             o.AddComponent<platform::CapsuleCollider>(1.0f, 4.0f, Vector3(0),
                                                       platform::CapsuleCollider::X);
         },
         Vector3(1 + 10 * diagonal, 10 * diagonal, 0), Vector3(-diagonal, -diagonal, 0), 9.0f,
         Vector3(diagonal, diagonal, 0)},
        {"mesh ramp, from below through its back face",
         [](GameObject& o) {
             // A flat square at y = 0 whose winding gives upward normals. Hit from below, it must
             // still be found, with the normal turned towards the ray's start. The ray crosses at
             // x = z = 1, on the diagonal shared by both triangles, so it must not slip between
             // them.
             o.AddComponent<platform::MeshCollider>(
                 std::vector<Vector3>{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                 std::vector<int>{0, 2, 1, 0, 3, 2});
         },
         Vector3(1, -3, 1), Vector3(0, 1, 0), 3.0f, Vector3(0, -1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world per case, because the shapes sit around the same origin and would otherwise
        // block one another.
        platform::World fresh;
        platform::PhysicsWorld& p = platform::PhysicsWorld::install(fresh);
        GameObject& object = fresh.CreateGameObject(c.what);
        c.build(object);
        const auto hit = p.Raycast(c.origin, c.direction);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        // Unit length is required even where the direction of the normal is left open.
        EXPECT_NEAR(glm::length(hit->normal), 1.0f, 1e-4f);
        if (glm::length(c.normal) > 0.0f) {
            EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-4f);
        }
        // Ties point and distance together: the point must lie on the ray at the expected
        // distance.
        EXPECT_NEAR(glm::distance(hit->point, c.origin + glm::normalize(c.direction) * c.distance),
                    0.0f, 1e-3f);
    }
}

// Creation order differs from distance order, so the list has to be sorted. The box at x = 5
// starts at x = 4.5 and is missed. With a limit of 25, the faces at 9.5 and 19.5 count and the one
// at 29.5 does not.
TEST_F(Queries, RaycastAllListsEveryColliderNearestFirst) {
    staticBox("c", Vector3(0, 0, 30));
    staticBox("a", Vector3(0, 0, 10));
    staticBox("b", Vector3(0, 0, 20)).setIsTrigger(true);
    staticBox("aside", Vector3(5, 0, 15));

    const auto hits = physics.RaycastAll(Vector3(0), Vector3(0, 0, 1));
    std::vector<std::string> order;
    for (const auto& h : hits) {
        order.push_back(h.collider->gameObject().name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(physics.RaycastAll(Vector3(0), Vector3(0, 0, 1), 25.0f).size(), 2u);
}

TEST_F(Queries, ASphereCastMeetsTheFirstColliderItWouldTouch) {
    staticBox("box", Vector3(0, 0, 10), Vector3(2.0f));
    // Passes 1.5 above the box's top face (y = 1) with radius 1: grazes nothing until the
    // rounded edge of the top face.
    const auto over = physics.SphereCast(Vector3(0, 1.5f, 0), 1.0f, Vector3(0, 0, 1));
    ASSERT_TRUE(over);
    EXPECT_EQ(over->collider->gameObject().name(), "box");
    // The sphere's centre travels at y = 1.5, which is 0.5 above the edge at y = 1, z = 9. Contact
    // comes when the centre is 1 from that edge, so it is the square root of 1 - 0.25 short of z =
    // 9: about 8.134 travelled. Distance is that of the centre, while the point is on the box.
    EXPECT_NEAR(over->distance, 9.0f - std::sqrt(0.75f), 1e-4f);
    EXPECT_NEAR(over->point.y, 1.0f, 1e-4f);
    EXPECT_NEAR(over->point.z, 9.0f, 1e-4f);

    const auto straight = physics.SphereCast(Vector3(0), 0.5f, Vector3(0, 0, 1));
    ASSERT_TRUE(straight);
    EXPECT_NEAR(straight->distance, 8.5f, 1e-4f);
    // The lowest point of the sphere passes at y = 1.1, clear of the top face at y = 1.
    EXPECT_FALSE(physics.SphereCast(Vector3(0, 2.1f, 0), 1.0f, Vector3(0, 0, 1)));
}

// Exact contact counts as overlap: the first box's face and the trigger's underside are both
// exactly 2 from the centre. The part's sphere reaches in to x = -1.9, and the small box lies
// wholly within the query sphere, touching no part of its surface.
TEST_F(Queries, OverlapSphereFindsEveryTouchingColliderInCreationOrder) {
    staticBox("touching", Vector3(3, 0, 0), Vector3(2.0f));         // face at x = 2
    staticBox("out of reach", Vector3(0, 0, 3.2f), Vector3(2.0f));  // face at z = 2.2
    GameObject& body = world.CreateGameObject("body");
    body.AddComponent<platform::Rigidbody>().setUseGravity(false);
    GameObject& part = world.CreateGameObject("part", &body.transform());
    part.transform().setLocalPosition(Vector3(-2.5f, 0, 0));
    part.AddComponent<platform::SphereCollider>(0.6f);
    staticBox("trigger", Vector3(0, 2.5f, 0)).setIsTrigger(true);
    staticBox("inside", Vector3(0), Vector3(0.5f));

    EXPECT_EQ(names(physics.OverlapSphere(Vector3(0), 2.0f)),
              (std::vector<std::string>{"touching", "part", "trigger", "inside"}));
    EXPECT_EQ(names(physics.OverlapSphere(Vector3(0), 2.0f, platform::kAllLayers,
                                          QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"touching", "part", "inside"}));
    // The box named "out of reach" spans z = 2.2 to 4.2, so it contains the first centre. The
    // second sphere reaches down only to z = 5.
    EXPECT_TRUE(physics.CheckSphere(Vector3(0, 0, 4), 1.3f));
    EXPECT_FALSE(physics.CheckSphere(Vector3(0, 0, 6), 1.0f));
}

// Checks the overlap limited to a given list against the full query, with a list that includes
// entries to be dropped: a disabled collider, an inactive object, one on layer 2 and a null.
TEST_F(Queries, OverlapAmongCandidatesAgreesWithTheFullOverlap) {
    std::vector<Collider*> candidates;
    candidates.push_back(&staticBox("touching", Vector3(3, 0, 0), Vector3(2.0f)));
    candidates.push_back(&staticBox("out of reach", Vector3(0, 0, 3.2f), Vector3(2.0f)));
    GameObject& body = world.CreateGameObject("body");
    body.AddComponent<platform::Rigidbody>().setUseGravity(false);
    GameObject& part = world.CreateGameObject("part", &body.transform());
    part.transform().setLocalPosition(Vector3(-2.5f, 0, 0));
    candidates.push_back(&part.AddComponent<platform::SphereCollider>(0.6f));
    BoxCollider& trigger = staticBox("trigger", Vector3(0, 2.5f, 0));
    trigger.setIsTrigger(true);
    candidates.push_back(&trigger);
    BoxCollider& off = staticBox("disabled", Vector3(0));
    off.setEnabled(false);
    candidates.push_back(&off);
    BoxCollider& hidden = staticBox("inactive", Vector3(0));
    hidden.gameObject().SetActive(false);
    candidates.push_back(&hidden);
    candidates.push_back(&staticBox("ignored layer", Vector3(0), Vector3(1.0f), 2));
    candidates.push_back(nullptr);
    staticBox("not a candidate", Vector3(0), Vector3(0.5f));
    // Moved after the last step: both queries must see the new pose.
    part.transform().setLocalPosition(Vector3(-2.2f, 0, 0));

    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
    };
    for (const Case& c :
         {Case{platform::kAllLayers, QueryTriggerInteraction::UseGlobal},
          Case{platform::kAllLayers, QueryTriggerInteraction::Ignore},
          Case{platform::kDefaultRaycastLayers, QueryTriggerInteraction::Collide}}) {
        std::vector<Collider*> expected;
        for (Collider* found : physics.OverlapSphere(Vector3(0), 2.0f, c.mask, c.triggers)) {
            // The full query also finds this collider, which is missing from the list. Once it is
            // removed, both results must match element by element.
            if (found->gameObject().name() != "not a candidate") {
                expected.push_back(found);
            }
        }
        // Passing the list backwards shows that the result keeps the full query's order and does
        // not echo the order of the candidates.
        std::vector<Collider*> reversed(candidates.rbegin(), candidates.rend());
        EXPECT_EQ(physics.OverlapSphereAmong(reversed, Vector3(0), 2.0f, c.mask, c.triggers),
                  expected)
            << "mask " << c.mask;
    }
    // The default mask of this call includes layer 2, so "ignored layer" is found, while the
    // disabled, inactive and null entries drop out.
    EXPECT_EQ(names(physics.OverlapSphereAmong(candidates, Vector3(0), 2.0f)),
              (std::vector<std::string>{"touching", "part", "trigger", "ignored layer"}));
    EXPECT_TRUE(physics.OverlapSphereAmong(candidates, Vector3(0), -1.0f).empty());
    EXPECT_TRUE(logged("OverlapSphereAmong: the centre must be finite and the radius 0 or more"));
}

// The triangle lies at y = 0 and the centre is above or below its interior, so the height alone
// decides: 0.9 is within the radius of 1 on both sides, 1.1 is not.
TEST_F(Queries, OverlapSphereTouchesAMeshFromEitherSide) {
    GameObject& ground = world.CreateGameObject("ground");
    ground.AddComponent<platform::MeshCollider>(
        std::vector<Vector3>{{-5, 0, -5}, {5, 0, -5}, {0, 0, 5}}, std::vector<int>{0, 1, 2});
    EXPECT_EQ(physics.OverlapSphere(Vector3(0, 0.9f, 0), 1.0f).size(), 1u);
    EXPECT_EQ(physics.OverlapSphere(Vector3(0, -0.9f, 0), 1.0f).size(), 1u);
    EXPECT_TRUE(physics.OverlapSphere(Vector3(0, 1.1f, 0), 1.0f).empty());
}

// The collider sits on a child while the body is on its parent. The hit keeps the child as
// collider but reports the parent's body and transform, unlike a static hit. The door's near face
// is at z = 4.5, which is 9.5 from the start at z = -5.
TEST_F(Queries, AHitOnABodyPartNamesTheBodyAndItsTransform) {
    GameObject& car = world.CreateGameObject("car");
    auto& body = car.AddComponent<platform::Rigidbody>();
    body.setIsKinematic(true);
    GameObject& door = world.CreateGameObject("door", &car.transform());
    door.transform().setLocalPosition(Vector3(0, 0, 5));
    door.AddComponent<BoxCollider>();

    const auto hit = physics.Raycast(Vector3(0, 0, -5), Vector3(0, 0, 1));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &door);
    EXPECT_EQ(hit->rigidbody, &body);
    EXPECT_EQ(hit->transform, &car.transform());
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
}

TEST_F(Queries, QueriesSeeNewCollidersAtOnceAndMovedOnesAfterASync) {
    BoxCollider& box = staticBox("box", Vector3(0, 0, 5));
    EXPECT_TRUE(physics.Raycast(Vector3(0), Vector3(0, 0, 1)));

    box.transform().setPosition(Vector3(10, 0, 5));
    EXPECT_TRUE(physics.Raycast(Vector3(0), Vector3(0, 0, 1)))
        << "a moved transform counts from the next step";
    // Applies the new pose without running a step, after which the box has left the ray along x =
    // 0.
    physics.SyncTransforms();
    EXPECT_FALSE(physics.Raycast(Vector3(0), Vector3(0, 0, 1)));

    // Enabling and disabling need no sync: the very next query sees the change, at the position
    // the box was moved to.
    box.setEnabled(false);
    EXPECT_FALSE(physics.Raycast(Vector3(10, 0, 0), Vector3(0, 0, 1)));
    box.setEnabled(true);
    EXPECT_TRUE(physics.Raycast(Vector3(10, 0, 0), Vector3(0, 0, 1)));
}

// Bad arguments give an empty result, not an exception or a stray hit. For the negative maximum
// distance at the end only the absence of a hit is checked, not a message.
TEST_F(Queries, MeaninglessInputIsLoggedAndFindsNothing) {
    staticBox("box", Vector3(0, 0, 5));
    EXPECT_FALSE(physics.Raycast(Vector3(0), Vector3(0)));
    EXPECT_TRUE(logged("Raycast: the direction is zero"));
    EXPECT_FALSE(physics.Raycast(Vector3(NAN, 0, 0), Vector3(0, 0, 1)));
    EXPECT_TRUE(logged("Raycast: origin, direction and distances must be finite"));
    EXPECT_FALSE(physics.SphereCast(Vector3(0), -1.0f, Vector3(0, 0, 1)));
    EXPECT_TRUE(logged("SphereCast: the radius is negative"));
    EXPECT_TRUE(physics.OverlapSphere(Vector3(0), -2.0f).empty());
    EXPECT_TRUE(logged("OverlapSphere: the centre must be finite and the radius 0 or more"));
    EXPECT_FALSE(physics.Raycast(Vector3(0), Vector3(0, 0, 1), -1.0f));
}

TEST_F(Queries, TheStaticShorthandsAskTheWorldsServiceOrSayThereIsNone) {
    staticBox("box", Vector3(0, 0, 5));
    EXPECT_TRUE(platform::Physics::Raycast(world, Vector3(0), Vector3(0, 0, 1)));

    // Unlike the fixture's world, this one gets no PhysicsWorld installed, so the shorthand has
    // nothing to ask and must log and return no hit.
    platform::World bare;
    EXPECT_FALSE(platform::Physics::Raycast(bare, Vector3(0), Vector3(0, 0, 1)));
    EXPECT_TRUE(logged("Physics.Raycast: this world has no physics service"));
}

}  // namespace
