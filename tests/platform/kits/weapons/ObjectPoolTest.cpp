/*
 * Follows objects through an ObjectPool: spawned from a Prefab, switched off when their lifetime
 * ends or they are released, and handed out again by the next Spawn. Attached copies are the
 * delicate case, since a parent can be destroyed while the pool still tracks its child. Lifetimes
 * run on stepped world time, and Destroy takes effect only after a step.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/kits/weapons/ObjectPool.h"
#include "tests/support/WorldFixture.h"

using platform::GameObject;
using platform::ObjectPool;
using platform::Prefab;
using platform::Vector3;

namespace {

class ObjectPoolTest : public testing_support::WorldFixture {
  protected:
    ObjectPoolTest() : pool(ObjectPool::install(world)) {}

    Prefab spark{"Spark",
                 [](platform::World& w) -> GameObject& { return w.CreateGameObject("Spark"); }};
    ObjectPool& pool;
};

TEST_F(ObjectPoolTest, ACopyGoesAwayAfterItsLifetimeAndIsReusedForTheNextSpawn) {
    GameObject* first = pool.Spawn(spark, Vector3(1, 2, 3), platform::kIdentity, 0.5f);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->transform().position(), Vector3(1, 2, 3));

    stepSeconds(0.4);
    EXPECT_TRUE(first->activeInHierarchy());
    // 0.4 s leaves the copy alive; 0.6 s in total is past its 0.5 s.
    stepSeconds(0.2);
    EXPECT_FALSE(first->activeInHierarchy());
    EXPECT_EQ(pool.activeCount(), 0);

    GameObject* second = pool.Spawn(spark, Vector3(4, 5, 6), platform::kIdentity, 0.0f);
    // The same address shows that the expired object was reused rather than a new one built.
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->activeInHierarchy());
    EXPECT_EQ(second->transform().position(), Vector3(4, 5, 6));
    EXPECT_EQ(pool.pooledCount(), 1);

    // Lifetime 0 keeps it until it is handed back.
    stepSeconds(5.0);
    EXPECT_TRUE(second->activeInHierarchy());
    pool.Release(*second);
    EXPECT_FALSE(second->activeInHierarchy());
}

TEST_F(ObjectPoolTest, AnAttachedCopyFollowsItsParentAndOutlivesItOnceExpired) {
    GameObject& target = world.CreateGameObject("Target");
    target.transform().setPosition(Vector3(10, 0, 0));
    // The position is given in world space. Under a parent at x = 10 the copy sits one unit above
    // it, so moving the parent to x = 20 carries the copy to (20, 1, 0).
    GameObject* blood =
        pool.Spawn(spark, Vector3(10, 1, 0), platform::kIdentity, 1.0f, &target.transform());
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(blood->transform().parent(), &target.transform());

    target.transform().setPosition(Vector3(20, 0, 0));
    EXPECT_EQ(blood->transform().position(), Vector3(20, 1, 0));

    stepSeconds(1.1);
    // Expiry also detaches the copy; still a child, it would be destroyed along with the target
    // below.
    EXPECT_EQ(blood->transform().parent(), nullptr);
    platform::Ref<GameObject> kept = blood;
    world.Destroy(target);
    step();
    EXPECT_TRUE(kept);
}

TEST_F(ObjectPoolTest, ACopyDestroyedWithItsParentIsReplacedOnTheNextSpawn) {
    GameObject& target = world.CreateGameObject("Target");
    // Held by Ref, which turns empty once the object is destroyed, where a plain pointer would
    // dangle.
    platform::Ref<GameObject> blood =
        pool.Spawn(spark, Vector3(0), platform::kIdentity, 1.0f, &target.transform());
    world.Destroy(target);
    step();
    EXPECT_FALSE(blood);

    GameObject* next = pool.Spawn(spark, Vector3(0), platform::kIdentity, 1.0f);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->activeInHierarchy());
    // The count stays at one because the destroyed copy no longer has a place in the pool.
    EXPECT_EQ(pool.pooledCount(), 1);
}

TEST_F(ObjectPoolTest, AnEmptyTemplateSpawnsNothingAndSaysSo) {
    EXPECT_EQ(pool.Spawn(Prefab{}, Vector3(0), platform::kIdentity, 1.0f), nullptr);
    EXPECT_TRUE(logged("template is empty"));
}

TEST_F(ObjectPoolTest, ReleasingAnObjectThePoolDidNotMakeDestroysIt) {
    platform::Ref<GameObject> stray = &world.CreateGameObject("Stray");
    pool.Release(*stray);
    step();
    EXPECT_FALSE(stray);
}

}  // namespace
