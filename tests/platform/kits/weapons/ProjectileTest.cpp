/*
 * Fires pooled projectiles at boxes in a physics world and checks what they hit, where they stop
 * and how they end. A shot moves in physics steps of 0.02 s, and a hit reaches the Damage
 * component on the same object through OnHit. Most tests put a HitLog there, which writes the
 * struck object's name into the fixture's list, so the list shows both what was hit and how often.
 * Distances are chosen so that the steps run are enough to reach the target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/kits/weapons/Damage.h"
#include "platform/kits/weapons/ObjectPool.h"
#include "platform/kits/weapons/Projectile.h"
#include "tests/platform/physics/PhysicsFixture.h"

using platform::GameObject;
using platform::Projectile;
using platform::Vector3;

namespace {

/// Writes down every hit it is told about.
class HitLog : public platform::Damage {
  public:
    explicit HitLog(std::vector<std::string>& hits) : hits_(hits) {}
    void OnHit(const platform::ProjectileHit& hit) override {
        hits_.push_back(hit.gameObject->name());
    }

  private:
    // Refers to the fixture's list, so the record remains after the bullet is switched off.
    std::vector<std::string>& hits_;
};

class ProjectileTest : public testing_support::PhysicsFixture {
  protected:
    ProjectileTest() : pool(platform::ObjectPool::install(world)) {}

    /// A pooled bullet at `position` flying along +z at `speed`.
    Projectile& fire(const Vector3& position, float speed) {
        // Lifetime 0 keeps the pool from taking the bullet back on a timer, so its end comes from
        // the projectile itself.
        GameObject* shot = pool.Spawn(bullet, position, platform::kIdentity, 0.0f);
        Projectile& projectile = *shot->GetComponent<Projectile>();
        // Spawn may return a used bullet, so the velocity is set anew for every shot.
        projectile.velocity = Vector3(0, 0, speed);
        return projectile;
    }

    std::vector<std::string> hits;
    platform::Prefab bullet{"Bullet", [this](platform::World& w) -> GameObject& {
                                GameObject& object = w.CreateGameObject("Bullet");
                                object.AddComponent<Projectile>();
                                object.AddComponent<HitLog>(hits);
                                return object;
                            }};
    platform::ObjectPool& pool;
};

TEST_F(ProjectileTest, AFastShotStopsAtAThinWallInsteadOfPassingThrough) {
    // 400 m/s covers 8 m per physics step; the wall is 5 cm thick.
    staticBox("Wall", Vector3(0, 0, 13), Vector3(4, 4, 0.05f));
    staticBox("Behind", Vector3(0, 0, 30), Vector3(4, 4, 1));
    Projectile& shot = fire(Vector3(0), 400.0f);

    physicsSteps(3);

    EXPECT_EQ(hits, std::vector<std::string>{"Wall"});
    EXPECT_FALSE(shot.gameObject().activeInHierarchy());
    // The shot rests on the wall's near face, 13 minus half of 0.05, not where its 8 m step would
    // have ended.
    EXPECT_NEAR(shot.transform().position().z, 12.975f, 1e-3f);
}

TEST_F(ProjectileTest, TheShooterItselfIsNeverStruck) {
    GameObject& shooter = world.CreateGameObject("Shooter");
    GameObject& arm = world.CreateGameObject("Arm", &shooter.transform());
    arm.transform().setPosition(Vector3(0, 0, 1));
    arm.AddComponent<platform::BoxCollider>(Vector3(1));
    staticBox("Target", Vector3(0, 0, 6));
    Projectile& shot = fire(Vector3(0, 0, -1), 100.0f);
    // Owner is the parent, while the collider in the way sits on its child arm, so the whole
    // hierarchy under the owner has to be spared.
    shot.Owner = &shooter;

    physicsSteps(5);

    EXPECT_EQ(hits, std::vector<std::string>{"Target"});
}

TEST_F(ProjectileTest, ABodyStruckIsPushedAlongTheShot) {
    platform::Rigidbody& crate = dynamicBox("Crate", Vector3(0, 0, 5));
    // Without gravity the crate stays in the line of fire until the shot arrives.
    crate.setUseGravity(false);
    Projectile& shot = fire(Vector3(0), 100.0f);
    shot.HitForce = 10.0f;

    physicsSteps(4);

    ASSERT_EQ(hits, std::vector<std::string>{"Crate"});
    EXPECT_GT(crate.velocity().z, 5.0f);
}

TEST_F(ProjectileTest, TheKitsDamageShowsItsFirstEffectWhereTheShotLands) {
    platform::Prefab spark{
        "Spark", [](platform::World& w) -> GameObject& { return w.CreateGameObject("Spark"); }};
    platform::Prefab plain{"PlainShot", [spark](platform::World& w) -> GameObject& {
                               GameObject& o = w.CreateGameObject("PlainShot");
                               o.AddComponent<Projectile>();
                               o.AddComponent<platform::Damage>().Effect = {spark};
                               return o;
                           }};
    staticBox("Wall", Vector3(0, 0, 5));
    GameObject* shot = pool.Spawn(plain, Vector3(0), platform::kIdentity, 0.0f);
    shot->GetComponent<Projectile>()->velocity = Vector3(0, 0, 50);
    // At 50 m/s a step covers 1 m, so the near face at z = 4.5 is reached in the fifth of six
    // steps.
    physicsSteps(6);

    GameObject* shown = world.Find("Spark");
    ASSERT_NE(shown, nullptr);
    EXPECT_NEAR(shown->transform().position().z, 4.5f, 1e-3f);
    // It faces out of the wall, back toward the shooter.
    EXPECT_NEAR(shown->transform().forward().z, -1.0f, 1e-4f);
}

TEST_F(ProjectileTest, AShotThatHitsNothingEndsAfterItsLifetime) {
    Projectile& shot = fire(Vector3(0), 10.0f);
    shot.LifeTime = 0.5f;
    // Twenty steps are 0.4 s, short of the lifetime; six more make 0.52 s and end the shot.
    // Running out of time is not a hit, so OnHit is not called.
    physicsSteps(20);
    EXPECT_TRUE(shot.gameObject().activeInHierarchy());
    physicsSteps(6);
    EXPECT_FALSE(shot.gameObject().activeInHierarchy());
    EXPECT_TRUE(hits.empty());
}

TEST_F(ProjectileTest, ALaunchForceGivesTheSpeedAOneStepPushWouldGive) {
    Projectile& shot = fire(Vector3(0), 0.0f);
    // Mass has to be set before Launch, which turns the force into a velocity at once, with no
    // step needed.
    shot.Mass = 2.0f;
    shot.Launch(Vector3(0, 0, 8000), Vector3(1, 0, 0));
    // 8000 N for 0.02 s on 2 kg: 80 m/s, plus the shooter's own motion.
    EXPECT_NEAR(shot.velocity.z, 80.0f, 1e-3f);
    EXPECT_NEAR(shot.velocity.x, 1.0f, 1e-6f);
}

}  // namespace
