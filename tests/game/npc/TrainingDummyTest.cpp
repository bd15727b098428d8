/*
 * Checks how a training dummy loses health and dies, once by punches passed straight to its
 * trigger handler and once by health set to zero and left to the frame loop. Both deaths are
 * judged by the same state: the dummy's own flag and the human count in the registry. The second
 * test also follows the dropped bag and the removal of the body.
 */
#include <gtest/gtest.h>

#include "game/npc/TrainingDummy.h"
#include "game/state/AIContoller.h"
#include "game/state/GlobalConstant.h"
#include "game/state/StatusInGame.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/GameFixture.h"

using game::GlobalConstant;

namespace {

class Dummy : public testing_support::GameFixture {
  protected:
    Dummy() {
        platform::PhysicsWorld::install(world);
        // Starting from three, one death must show as 2, and a death counted twice would show as
        // 1.
        registry.currentHumans = 3;
        auto& person = world.CreateGameObject("Dummy");
        person.setTag("Human");
        status = &person.AddComponent<game::StatusInGame>();
        dummy = &person.AddComponent<game::TrainingDummy>();
        dummy->moneyBag =
            platform::Prefab("MoneyBag", [](platform::World& w) -> platform::GameObject& {
                auto& bag = w.CreateGameObject("MoneyBag");
                bag.setTag("money");
                return bag;
            });
        auto& fistObject = world.CreateGameObject("Fist");
        fistObject.setTag("fightingOrgan");
        fist = &fistObject.AddComponent<platform::SphereCollider>(0.1f);
        fist->setIsTrigger(true);
        step();
    }

    game::AIContoller& registry =
        world.CreateGameObject("AIContoller").AddComponent<game::AIContoller>();
    game::StatusInGame* status = nullptr;
    game::TrainingDummy* dummy = nullptr;
    platform::SphereCollider* fist = nullptr;
};

TEST_F(Dummy, OnlyLivePunchesHurtAndTheTwentiethOfFiveKills) {
    GlobalConstant::hitPower = 5.0f;
    GlobalConstant::isAttack = false;
    dummy->OnTriggerEnter(*fist);
    EXPECT_FLOAT_EQ(status->hp, 100.0f);

    GlobalConstant::isAttack = true;
    GlobalConstant::isEnemyFight = true;
    // No physics step runs here, so each call is one punch: nineteen of 5 points take 100 down to
    // 5, and the twentieth reaches 0.
    for (int punch = 1; punch < 20; ++punch) {
        dummy->OnTriggerEnter(*fist);
    }
    EXPECT_FALSE(dummy->isDead());
    dummy->OnTriggerEnter(*fist);
    EXPECT_TRUE(dummy->isDead());
    EXPECT_FALSE(GlobalConstant::isEnemyFight);
    EXPECT_EQ(registry.currentHumans, 2);
}

TEST_F(Dummy, AShotDownDummyDiesOnceDropsOneBagAndIsGoneTenSecondsLater) {
    status->hp = 0.0f;
    stepSeconds(0.15);
    EXPECT_TRUE(dummy->isDead());
    EXPECT_TRUE(logged("I am dead"));
    EXPECT_EQ(world.FindGameObjectsWithTag("money").size(), 1u);
    EXPECT_EQ(registry.currentHumans, 2);

    // A repeated call on a dead dummy must change neither the bag count nor the human count.
    dummy->Dead();
    EXPECT_EQ(world.FindGameObjectsWithTag("money").size(), 1u);
    EXPECT_EQ(registry.currentHumans, 2);

    // Death fell within the first 0.15 s, so at most 9.65 s have passed since it after this wait,
    // and at least 10.2 s after the next.
    stepSeconds(9.5);
    EXPECT_NE(world.Find("Dummy"), nullptr);
    stepSeconds(0.7);
    EXPECT_EQ(world.Find("Dummy"), nullptr);
}

}  // namespace
