/*
 * Checks how the player's health reacts to damage, death and pickups, and how the gun shop flag
 * follows trigger contacts. The tests mostly place tagged trigger volumes on the character, run
 * steps so that physics reports the contact, and read the results from GlobalConstant, the saved
 * data and the health component. A first step comes before any volume is placed, so the player's
 * components have started by then. Pickups are held through a Ref, which turns false once the
 * object is destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/player/ShopMoneyLabel.h"
#include "game/state/Data.h"
#include "game/state/GlobalConstant.h"
#include "platform/kits/weapons/ObjectPool.h"
#include "tests/game/player/PlayerFixture.h"

using game::GlobalConstant;
using platform::Vector3;

namespace {

// Stands in for the in-game shop's coin label.
class ShopLabel : public platform::Behaviour, public game::ShopMoneyLabel {
  public:
    void setMoneyText(const std::string& text) override { shown = text; }
    std::string shown;
};

class PlayerHealth : public player_testing::PlayerFixture {
  protected:
    // Where the player stands: triggers placed here overlap the character.
    static constexpr Vector3 kBody{0.0f, 0.9f, 0.0f};
};

TEST_F(PlayerHealth, DeathRunsOnceWhenHealthReachesZero) {
    steps();
    EXPECT_FLOAT_EQ(GlobalConstant::playerHealth, 100.0f);
    GlobalConstant::playerHealth = 1.0f;
    steps();
    EXPECT_FALSE(GlobalConstant::isGameOver);

    // Going from 1 to exactly 0 tests the boundary: a death check that waited for a value below
    // zero would fail here.
    GlobalConstant::playerHealth -= 1.0f;  // a last hit leaves exactly 0
    steps();
    EXPECT_TRUE(GlobalConstant::isGameOver);
    EXPECT_TRUE(health->isDead);
    EXPECT_TRUE(animator->GetBool("isDead"));
    EXPECT_FALSE(headLook->enabled());
    EXPECT_FALSE(user->enabled());
    EXPECT_FLOAT_EQ(health->HP, 0.0f);

    // Later hits lower health further but do not run the sequence again.
    user->setEnabled(true);
    headLook->setEnabled(true);
    GlobalConstant::playerHealth -= 2.0f;
    steps();
    EXPECT_FLOAT_EQ(health->HP, -2.0f);
    EXPECT_TRUE(user->enabled());
    EXPECT_TRUE(headLook->enabled());
}

TEST_F(PlayerHealth, PedestrianHandsHurtOnlyDuringAMelee) {
    platform::ObjectPool& pool = platform::ObjectPool::install(world);
    health->bloodparticle = platform::Prefab(
        "blood",
        [](platform::World& w) -> platform::GameObject& { return w.CreateGameObject("blood"); });
    steps();
    trigger("EnemyfightingOrgan", kBody, {0.3f, 0.3f, 0.3f});
    steps(2);
    EXPECT_FLOAT_EQ(GlobalConstant::playerHealth, 100.0f) << "no pedestrian is in a melee";
    EXPECT_FALSE(logged("istriggerCall"));
    EXPECT_EQ(pool.activeCount(), 0);

    GlobalConstant::isEnemyFight = true;
    // The first volume still overlaps the player, yet only one point is lost, so damage comes from
    // a new contact made during a melee and not from staying inside.
    trigger("EnemyfightingOrgan", kBody, {0.3f, 0.3f, 0.3f});
    steps(2);
    EXPECT_FLOAT_EQ(GlobalConstant::playerHealth, 99.0f) << "one contact, one point";
    EXPECT_TRUE(logged("istriggerCall"));
    EXPECT_EQ(pool.activeCount(), 1) << "blood where the hit landed";
}

TEST_F(PlayerHealth, HealthBagRestoresFullHealthAndStaysWhenNotNeeded) {
    steps();
    platform::Ref<platform::GameObject> bag = &trigger("healthBag", kBody).gameObject();
    steps(2);
    EXPECT_TRUE(bag) << "picked up at full health";

    // Moving the bag away and back gives a fresh contact, now with health at 37 and not full.
    bag->transform().setPosition({10.0f, 0.9f, 0.0f});
    steps(2);
    GlobalConstant::playerHealth = 37.0f;
    bag->transform().setPosition(kBody);
    steps(2);
    EXPECT_FLOAT_EQ(GlobalConstant::playerHealth, 100.0f);
    EXPECT_FALSE(bag);
}

TEST_F(PlayerHealth, MoneyAddsOneOfItsValuesToTheSavedCoinsAndTheShopLabel) {
    // The label must exist before the first step, because the health component is expected to hold
    // it right after that step.
    auto& shop = world.CreateGameObject("Shop").AddComponent<ShopLabel>();
    game::Data::Instance().SetCoins(100);
    steps();
    ASSERT_EQ(health->gamePlayStore.get(), &shop);

    platform::Ref<platform::GameObject> money = &trigger("money", kBody).gameObject();
    steps(2);
    const int coins = game::Data::Instance().GetCoins();
    // Starting from 100, the three accepted totals stand for a gain of 20, 30 or 40.
    EXPECT_TRUE(coins == 120 || coins == 130 || coins == 140) << coins;
    EXPECT_EQ(GlobalConstant::totalMoney, coins);
    EXPECT_EQ(shop.shown, std::to_string(coins));
    EXPECT_FALSE(money);
}

TEST_F(PlayerHealth, LeavingAnyTriggerClearsTheGunShopFlagUntilTheNextStepInside) {
    steps();
    trigger("GunShopingPoint", kBody, {6.0f, 4.0f, 6.0f});
    // Health is full, so the bag is not consumed and serves as a second trigger that can be left
    // while the player stays in the shop volume.
    platform::Ref<platform::GameObject> bag = &trigger("healthBag", kBody).gameObject();
    steps(2);
    EXPECT_TRUE(GlobalConstant::isOnGunShopingPoint);

    bag->transform().setPosition({20.0f, 0.9f, 0.0f});
    steps();
    EXPECT_FALSE(GlobalConstant::isOnGunShopingPoint);
    // The player never left the shop volume, so the next step inside it sets the flag again.
    steps();
    EXPECT_TRUE(GlobalConstant::isOnGunShopingPoint);
}

}  // namespace
