/*
 * Checks what a shot does to health in both directions: a character's gun against the player, then
 * the player's gun against cars, bikes, people and scenery. The tests build their actors in the
 * fixture's world, fire, and compare the static GlobalConstant fields, the target's hp and the
 * objects left in the world. A character's shot can hurt in two separate ways, at once when it is
 * fired and later when its projectile lands, so a test picks one by firing with or without
 * stepping the world afterwards.
 */
#include <gtest/gtest.h>

#include "game/player/guns/Damage.h"
#include "game/state/StatusInGame.h"
#include "game/vehicles/AIVehicle.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/player/guns/GunsFixture.h"

using game::GlobalConstant;
using platform::GameObject;
using platform::Vector3;

namespace {

class EnemyGunsTest : public guns_testing::GunsFixture {
  protected:
    /// The player at `position`, with a capsule and the first child the blood is shown on.
    GameObject& makePlayer(const Vector3& position) {
        GameObject& p = world.CreateGameObject("Player");
        p.setTag("Player");
        p.transform().setPosition(position);
        p.AddComponent<platform::CapsuleCollider>();
        // Kinematic, so physics does not push the player from the position the expected aim and
        // hits rely on.
        p.AddComponent<platform::Rigidbody>().setIsKinematic(true);
        world.CreateGameObject("Chest", &p.transform()).transform().setLocalPosition({0, 1.2f, 0});
        return p;
    }

    /// An armed character at the origin facing +z.
    game::CharacterGun makeGunman() {
        GameObject& man = world.CreateGameObject("Gunman");
        return game::installCharacterGun(man, nullptr, effects);
    }

    /// Blood effects shown now.
    int bloodShown() const {
        int n = 0;
        for (const auto& o : world.objects()) {
            n += (o->name() == "shot.Blood" && o->activeInHierarchy()) ? 1 : 0;
        }
        return n;
    }
};

TEST_F(EnemyGunsTest, ACharacterShotHurtsThePlayerUnlessThePlayerDrivesACar) {
    struct Case {
        const char* what;
        bool onVehicle;
        bool onBike;
        float health;
        float expected;
    };
    // A shot takes 2: 100 becomes 98, and 1 becomes -1, because health is not clamped at 0. Health
    // already below 0 is left as it is. A car shields the player, but a bike, which has both flags
    // set, does not.
    const Case cases[] = {
        {"on foot", false, false, 100.0f, 98.0f},
        {"driving a car", true, false, 100.0f, 100.0f},
        {"riding a bike", true, true, 100.0f, 98.0f},
        {"at 1 health", false, false, 1.0f, -1.0f},
        {"already dead", false, false, -1.0f, -1.0f},
    };
    GameObject& player = makePlayer(Vector3(0, 0, 30));
    game::CharacterGun gun = makeGunman();
    step();
    ASSERT_EQ(gun.launcher->AITargetFinder.get(), &player);
    for (const Case& c : cases) {
        GlobalConstant::isOnVehicle = c.onVehicle;
        GlobalConstant::isOnBike = c.onBike;
        GlobalConstant::playerHealth = c.health;
        // No frame passes between cases, so the clock stands still and the fire rate would hold
        // back the shots after the first without this.
        gun.launcher->nextFireTime = -10.0f;
        gun.controller->LaunchWeapon(0);
        // Read before any further step: the loss comes from the launch itself, as the projectile
        // has had no frame in which to fly 30 units.
        EXPECT_FLOAT_EQ(GlobalConstant::playerHealth, c.expected) << c.what;
    }
    // The first-shot delay and the ammunition pool are the player's alone.
    EXPECT_EQ(GlobalConstant::ammoCount, 0);
    EXPECT_FALSE(GlobalConstant::isAmmoOut);
}

TEST_F(EnemyGunsTest, ACharacterShotShowsBloodOnThePlayerAndAimsAtIt) {
    // The character starts before the player exists and finds the player at its shot.
    game::CharacterGun gun = makeGunman();
    stepSeconds(1.0);
    ASSERT_FALSE(gun.launcher->AITargetFinder);
    GameObject& player = makePlayer(Vector3(10, 0, 10));
    gun.controller->LaunchWeapon(0);
    ASSERT_EQ(bloodShown(), 1);
    auto* shot = world.FindObjectOfType<platform::Projectile>();
    ASSERT_NE(shot, nullptr);
    const Vector3 v = shot->velocity;
    // From the origin to (10, 0, 10) the x and z parts are equal; a shot straight ahead along +z
    // would have no x part.
    EXPECT_NEAR(v.x, v.z, 1e-3f);
    for (const auto& o : world.objects()) {
        if (o->name() == "shot.Blood") {
            EXPECT_EQ(o->transform().parent(), &player.transform());
        }
    }
}

TEST_F(EnemyGunsTest, AProjectileHittingThePlayerTakesHealthAndShowsTheFirstEffect) {
    makePlayer(Vector3(0, 0, 10));
    game::CharacterGun gun = makeGunman();
    gun.launcher->transform().setPosition(Vector3(0, 1, 0));
    stepSeconds(1.0);
    GlobalConstant::isOnVehicle = true;  // the gun itself does no harm now; the bullet does
    gun.controller->LaunchWeapon(0);
    EXPECT_FLOAT_EQ(GlobalConstant::playerHealth, 100.0f);
    step(10);
    EXPECT_FLOAT_EQ(GlobalConstant::playerHealth, 98.0f);
    EXPECT_EQ(bloodShown(), 1);
    EXPECT_EQ(flyingShots(), 0);
}

class PlayerProjectileTest : public guns_testing::GunsFixture {};

TEST_F(PlayerProjectileTest, PlayerProjectilesHurtOnlyVehiclesAndTheBikeThePlayerRides) {
    struct Case {
        const char* what;
        const char* tag;
        bool bike;
        game::VehicleStatus status;
        float expectedHp;
        float expectedHealth;
    };
    // The tag is enough for the car, which has no AIVehicle: its hp falls from 100 to 0. A bike
    // loses no hp in either case; when its status is Player, the hit takes 5 from the player's
    // health instead, 100 to 95.
    const Case cases[] = {
        {"car", "Vehicle", false, game::VehicleStatus::AI, 0.0f, 100.0f},
        {"human", "Human", false, game::VehicleStatus::AI, 100.0f, 100.0f},
        {"scenery", "Untagged", false, game::VehicleStatus::AI, 100.0f, 100.0f},
        {"bike in traffic", "Vehicle", true, game::VehicleStatus::AI, 100.0f, 100.0f},
        {"bike the player rides", "Vehicle", true, game::VehicleStatus::Player, 100.0f, 95.0f},
    };
    for (const Case& c : cases) {
        GlobalConstant::playerHealth = 100.0f;
        GameObject& shooter = world.CreateGameObject("Shooter");
        game::PlayerGuns guns = game::installPlayerGuns(shooter, {}, effects, nullptr);
        GameObject& target = world.CreateGameObject(c.what);
        target.setTag(c.tag);
        target.transform().setPosition(Vector3(0, 0, 8));
        target.AddComponent<platform::BoxCollider>(Vector3(2));
        target.AddComponent<platform::Rigidbody>().setIsKinematic(true);
        auto& status = target.AddComponent<game::StatusInGame>();
        if (c.bike) {
            auto& vehicle = target.AddComponent<game::AIVehicle>();
            vehicle.isBike = true;
            vehicle.vehicleStatus = c.status;
        }
        GlobalConstant::ammoCount = 10;
        stepSeconds(1.0);
        // Past the first-shot delay, which the gun input keeps at its start while V is up.
        GlobalConstant::firtFireTime = -1.0f;
        // Without spread the shot flies straight along +z to the target at z 8, so a miss cannot
        // pass for an unhurt target.
        guns.launchers[0]->Spread = 0.0f;
        guns.launchers[0]->Shoot();
        step(10);

        EXPECT_FLOAT_EQ(status.hp, c.expectedHp) << c.what;
        EXPECT_FLOAT_EQ(GlobalConstant::playerHealth, c.expectedHealth) << c.what;
        EXPECT_EQ(flyingShots(), 0) << c.what;
        // Both go before the next case, since a leftover target at the same place would be in the
        // way of the next shot; the step lets the removal finish.
        world.Destroy(shooter);
        world.Destroy(target);
        step();
    }
}

}  // namespace
