/*
 * Drives a WeaponLauncher frame by frame and checks its ammunition, reload, barrels, fire rate,
 * lock-on and camera kick, along with the TargetFinder and the WeaponController around it. The
 * fixture installs the pool and the finder in the world before it builds the gun, then runs one
 * frame. Tests set the launcher's public fields, call Shoot() and look for the result among the
 * projectiles active in the world. Reloading, target search and shake advance only as frames are
 * stepped, so the order of Shoot() and step() matters throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/kits/weapons/CameraShake.h"
#include "platform/kits/weapons/ObjectPool.h"
#include "platform/kits/weapons/Projectile.h"
#include "platform/kits/weapons/TargetFinder.h"
#include "platform/kits/weapons/WeaponController.h"
#include "platform/kits/weapons/WeaponLauncher.h"
#include "platform/render/MeshRenderer.h"
#include "tests/platform/physics/PhysicsFixture.h"

using platform::GameObject;
using platform::Vector3;
using platform::WeaponLauncher;

namespace {

class LauncherTest : public testing_support::PhysicsFixture {
  protected:
    LauncherTest() : pool(platform::ObjectPool::install(world)) {
        platform::TargetFinder::install(world);
        GameObject& character = world.CreateGameObject("Gunner");
        GameObject& gun = world.CreateGameObject("Gun", &character.transform());
        launcher = &gun.AddComponent<WeaponLauncher>();
        // The shot is a bare object with a Projectile, which is what shots() searches for.
        launcher->Missile = platform::Prefab{"Shot", [](platform::World& w) -> GameObject& {
                                                 GameObject& o = w.CreateGameObject("Shot");
                                                 o.AddComponent<platform::Projectile>();
                                                 return o;
                                             }};
        // Without spread the shots leave exactly along the aim, so the direction checks can use
        // tight tolerances.
        launcher->Spread = 0.0f;
        step();
    }

    /// Active projectiles now.
    std::vector<GameObject*> shots() const {
        std::vector<GameObject*> found;
        for (auto* p : world.FindObjectsOfType<platform::Projectile>()) {
            found.push_back(&p->gameObject());
        }
        return found;
    }

    platform::ObjectPool& pool;
    WeaponLauncher* launcher = nullptr;
};

TEST_F(LauncherTest, AnEmptyMagazineStopsFiringUntilTheReloadRefillsIt) {
    launcher->AmmoMax = 2;
    launcher->Ammo = 2;
    launcher->FireRate = 0.0f;
    launcher->ReloadTime = 1.0f;
    int fired = 0;
    for (int frame = 0; frame < 4; ++frame) {
        const int before = launcher->Ammo;
        launcher->Shoot();
        // Counts shots by the drop in Ammo across each call: 2 to 1, 1 to 0, then no drop while
        // the magazine is empty.
        fired += before - launcher->Ammo;
        step();
    }
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(launcher->Reloading);
    // ReloadingProcess is the share of the reload still to go, falling from 1 to 0. At most four
    // frames of 1/60 s have passed here, so over 0.93 of the one-second reload is left.
    EXPECT_GT(launcher->ReloadingProcess, 0.8f);

    stepSeconds(0.5);
    EXPECT_NEAR(launcher->ReloadingProcess, 0.5f, 0.1f);
    // Together with the half second above this passes the full reload time, which clears the flag
    // and refills to AmmoMax.
    stepSeconds(0.6);
    EXPECT_FALSE(launcher->Reloading);
    EXPECT_EQ(launcher->Ammo, 2);
}

TEST_F(LauncherTest, BarrelsAreUsedInTurnAndShotsLeaveAlongTheLauncher) {
    std::vector<platform::Ref<platform::Transform>> barrels;
    for (float x : {-1.0f, 1.0f}) {
        GameObject& b = world.CreateGameObject("Barrel", &launcher->transform());
        b.transform().setLocalPosition(Vector3(x, 0, 0));
        barrels.emplace_back(&b.transform());
    }
    launcher->MissileOuter = barrels;
    launcher->InfinityAmmo = true;
    // A fire rate of zero lets every frame's Shoot() fire, so three frames give three shots.
    launcher->FireRate = 0.0f;
    launcher->transform().setEulerAngles(Vector3(0, 90, 0));

    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) {
        launcher->Shoot();
        // Relies on the search listing the latest shot last.
        GameObject* newest = shots().back();
        xs.push_back(newest->transform().position().z);
        EXPECT_NEAR(newest->GetComponent<platform::Projectile>()->velocity.x, 160.0f, 1e-2f);
        step();
    }
    // Turned by 90°, the barrels' local x lies along world −z.
    EXPECT_NEAR(xs[0], 1.0f, 1e-4f);
    EXPECT_NEAR(xs[1], -1.0f, 1e-4f);
    // With two barrels the third shot comes from the first one again, so the turn wraps around.
    EXPECT_NEAR(xs[2], 1.0f, 1e-4f);
}

TEST_F(LauncherTest, ShotsAreSpacedByTheFireRate) {
    launcher->InfinityAmmo = true;
    launcher->FireRate = 0.1f;
    std::vector<double> times;
    for (int frame = 0; frame < 30; ++frame) {
        // Counted right before Shoot(), so a rise can come only from this call and not from
        // anything the frame changed.
        const int before = static_cast<int>(shots().size());
        launcher->Shoot();
        if (static_cast<int>(shots().size()) > before) {
            times.push_back(world.time().time);
        }
        step();
    }
    // Three shots give at least two gaps to compare; with fewer the loop below would prove little.
    ASSERT_GE(times.size(), 3u);
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 0.1 - 1e-6);
        // Shoot() is tried once per frame of 1/60 s, so a shot may come up to a frame or so after
        // the 0.1 s is over, but not two frames late.
        EXPECT_LT(times[i] - times[i - 1], 0.1 + 2.0 / 60.0);
    }
}

TEST_F(LauncherTest, ALockedOnLauncherAimsAtItsTargetInsteadOfStraightAhead) {
    GameObject& enemy = world.CreateGameObject("Enemy");
    enemy.setTag("Enemy");
    enemy.transform().setPosition(Vector3(1, 0, 10));
    launcher->TargetTag = {"Enemy"};
    launcher->LockOn = true;
    launcher->OnActive = true;
    launcher->InfinityAmmo = true;
    // The launcher looks for its target during frames, not inside Shoot(), so it needs some before
    // the lock can be checked.
    stepSeconds(0.2);
    ASSERT_EQ(launcher->target.get(), &enemy);

    launcher->Shoot();
    ASSERT_EQ(shots().size(), 1u);
    const Vector3 v = shots()[0]->GetComponent<platform::Projectile>()->velocity;
    // From the origin the enemy at (1, 0, 10) gives x/z = 0.1, while a shot straight ahead would
    // give 0.
    EXPECT_NEAR(v.x / v.z, 0.1f, 1e-4f);
}

TEST_F(LauncherTest, TheTargetFinderPicksTheNearestTaggedObjectInsideTheCone) {
    struct Place {
        const char* name;
        const char* tag;
        Vector3 position;
    };
    // Each decoy fails on one point: "far" is in line but 30 away, "behind" is at 180°, "wide" is
    // nearer than "near" (about 8.5 against 10) but some 69° off the axis, and "friend" is nearest
    // of all with the wrong tag. "near" is under 6° off.
    for (const Place& p : {Place{"far", "Enemy", {0, 0, 30}}, Place{"near", "Enemy", {1, 0, 10}},
                           Place{"behind", "Enemy", {0, 0, -5}}, Place{"wide", "Enemy", {8, 0, 3}},
                           Place{"friend", "Friend", {0, 0, 4}}}) {
        GameObject& o = world.CreateGameObject(p.name);
        o.setTag(p.tag);
        o.transform().setPosition(p.position);
    }
    const std::vector<std::string> tags{"Enemy"};
    auto& finder = *world.services().find<platform::TargetFinder>();
    GameObject* found = finder.FindTarget(Vector3(0), Vector3(0, 0, 1), tags, 100.0f, 20.0f);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name(), "near");
    // Nothing tagged lies within both the cone and a range of 5, and the finder answers null
    // instead of the closest miss.
    EXPECT_EQ(finder.FindTarget(Vector3(0), Vector3(0, 0, 1), tags, 5.0f, 20.0f), nullptr);
}

TEST_F(LauncherTest, TheCameraShakeKicksTheCameraAndSettlesBackWhereItWas) {
    GameObject& camera = world.CreateGameObject("Camera");
    camera.transform().setPosition(Vector3(0, 5, 0));
    auto& shake = camera.AddComponent<platform::CameraShake>();
    launcher->InfinityAmmo = true;
    // The camera came after the gun: a gun kicks whichever shake is enabled now. Stepping
    // past the fire rate lets the first shot out.
    stepSeconds(0.2);

    launcher->Shoot();
    step(3);
    EXPECT_GT(camera.transform().position().y, 5.001f);
    stepSeconds(2.0);
    EXPECT_NEAR(camera.transform().position().y, 5.0f, 1e-4f);
    // An exact comparison: the shake has to end at zero, not merely fade toward it.
    EXPECT_EQ(shake.offset(), Vector3(0));

    // A disabled shake stops being the current one, which leaves null when the world has no other.
    shake.setEnabled(false);
    EXPECT_EQ(platform::CameraShake::current(world), nullptr);
}

TEST_F(LauncherTest, TheControllerCollectsItsLaunchersInOrderAndSwitchesInTurn) {
    GameObject& character = world.CreateGameObject("Armed");
    GameObject& weapons = world.CreateGameObject("Weapons", &character.transform());
    auto& controller = weapons.AddComponent<platform::WeaponController>();
    controller.TargetTag = {"Player"};
    controller.HideNoUse = true;
    std::vector<WeaponLauncher*> guns;
    for (int i = 0; i < 3; ++i) {
        GameObject& g = world.CreateGameObject("Gun" + std::to_string(i), &weapons.transform());
        guns.push_back(&g.AddComponent<WeaponLauncher>());
        world.CreateGameObject("Model", &g.transform()).AddComponent<platform::MeshRenderer>();
    }
    // Called by hand because the guns were added after the controller. It gathers the launchers
    // below it and hands its TargetTag on to them.
    controller.Awake();
    ASSERT_EQ(controller.WeaponLists.size(), 3u);
    for (std::size_t i = 0; i < guns.size(); ++i) {
        EXPECT_EQ(controller.WeaponLists[i].get(), guns[i]);
        EXPECT_EQ(guns[i]->TargetTag, std::vector<std::string>{"Player"});
    }
    controller.SwitchWeapon();
    controller.SwitchWeapon();
    // Three guns, three switches: 0, 1, 2 and back to 0.
    controller.SwitchWeapon();
    EXPECT_EQ(controller.CurrentWeapon, 0);
    EXPECT_TRUE(guns[0]->OnActive);
    EXPECT_FALSE(guns[2]->OnActive);
    // Only the current gun's model is drawn.
    const auto drawn = [](WeaponLauncher* gun) {
        return gun->gameObject().GetComponentInChildren<platform::MeshRenderer>()->enabled();
    };
    EXPECT_TRUE(drawn(guns[0]));
    EXPECT_FALSE(drawn(guns[1]));
    EXPECT_FALSE(drawn(guns[2]));
    // An index beyond the list yields null, so callers of GetCurrentWeapon() have to check for it.
    controller.CurrentWeapon = 7;
    EXPECT_EQ(controller.GetCurrentWeapon(), nullptr);
}

}  // namespace
