#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/player/guns/GunHanddle.h"
#include "game/state/Data.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "tests/game/player/guns/GunsFixture.h"

using game::GlobalConstant;
using platform::KeyCode;
using platform::Vector3;

namespace {

class PlayerGunsTest : public guns_testing::GunsFixture {
  protected:
    PlayerGunsTest() {
        player = &world.CreateGameObject("Player");
        player->setTag("Player");
        guns = game::installPlayerGuns(*player, {}, effects, nullptr);
        GlobalConstant::ammoCount = 100;
        // Q as a player holds it: down from the start of a frame, after the input's new frame.
        world.addHook(platform::FramePhase::Input, [this] { input.setKey(KeyCode::Q, qHeld); });
        // Past the guns' fire rates, so that a first shot is not held back by the clock.
        stepSeconds(1.0);
    }

    bool qHeld = false;

    game::WeaponLauncher& gun(int k) { return *guns.launchers[static_cast<std::size_t>(k)]; }

    /// Frames (from now) at which gun `k` fired while V was held for `frames` frames.
    std::vector<int> holdFire(int k, int frames) {
        // A shot is recognised by the magazine count falling across a frame, so a reload, which
        // raises it, is not counted. The key is released without a further step, so the release
        // reaches the guns only in the next frame the caller runs.
        std::vector<int> shots;
        input.setKey(KeyCode::V, true);
        for (int f = 1; f <= frames; ++f) {
            const int before = gun(k).Ammo;
            step();
            if (gun(k).Ammo < before) {
                shots.push_back(f);
            }
        }
        input.setKey(KeyCode::V, false);
        return shots;
    }

    platform::GameObject* player = nullptr;
    game::PlayerGuns guns;
};

TEST_F(PlayerGunsTest, HoldingFireShootsOnlyOnceTheFirstShotDelayHasRunOut) {
    gun(0).AmmoMax = gun(0).Ammo = 50;
    // 0.8 s counted down by 1/60 s per attempt: the 49th attempt takes it below 0.
    std::vector<int> shots = holdFire(0, 60);
    ASSERT_FALSE(shots.empty());
    EXPECT_GE(shots.front(), 48);
    EXPECT_LE(shots.front(), 50);

    // One frame without the fire input puts the delay back to its start.
    step();
    EXPECT_FLOAT_EQ(GlobalConstant::firtFireTime, 0.8f);
    // 40 frames are 0.67 s, less than the 0.8 s delay, so a delay that had not been put back would
    // show up as a shot.
    shots = holdFire(0, 40);
    EXPECT_TRUE(shots.empty());
}

TEST_F(PlayerGunsTest, TwoShotsOfOneGunAreAtLeastTwiceItsFireRateApart) {
    gun(0).FireRate = 0.1f;
    gun(0).AmmoMax = gun(0).Ammo = 50;
    // About 49 frames go to the first-shot delay; the other 100 or so leave room for about eight
    // gaps of 12 frames.
    const std::vector<int> shots = holdFire(0, 150);
    ASSERT_GE(shots.size(), 3u);
    for (std::size_t i = 1; i < shots.size(); ++i) {
        const int gap = shots[i] - shots[i - 1];
        EXPECT_GE(gap, 12) << "0.2 s is 12 frames";
        EXPECT_LE(gap, 13);
    }
}

TEST_F(PlayerGunsTest, APlayerShotRaisesTheShotSignalsAndCostsOneUnitOfThePool) {
    GlobalConstant::ammoCount = 5;
    GlobalConstant::firtFireTime = -1.0f;
    gun(0).Shoot();
    EXPECT_EQ(GlobalConstant::ammoCount, 4);
    EXPECT_EQ(gun(0).Ammo, gun(0).AmmoMax - 1);
    EXPECT_TRUE(GlobalConstant::isFireing);
    EXPECT_TRUE(GlobalConstant::runOnFire);
    EXPECT_EQ(flyingShots(), 1);
}

TEST_F(PlayerGunsTest, AShotFliesFromTheBarrelToThePointUnderTheCrosshair) {
    // The camera looks over the shoulder from up and to the right; the gun sits at the
    // player's feet facing +z, as the body faces. What the crosshair rests on decides the aim.
    const Vector3 eye{0.7f, 1.8f, -2.0f};
    platform::GameObject& view = world.CreateGameObject("Main Camera");
    view.setTag("MainCamera");
    view.AddComponent<platform::Camera>();
    view.transform().setPosition(eye);
    struct Case {
        const char* what;
        Vector3 lookAt;  // where the camera points
        Vector3 boxAt;   // a box the crosshair may rest on
        bool alongView;  // the shot keeps the view's line instead of aiming at a point
        Vector3 point;   // otherwise the point it flies to
    };
    const Vector3 wall{4.0f, 0.5f, 12.0f};
    const Vector3 toWall = platform::Normalized(wall - eye);
    const Vector3 sky{-3.0f, 8.0f, 20.0f};
    const Case cases[] = {
        // The wall's face toward the camera is 0.5 m in front of its centre.
        {"a wall low to the right", wall, wall, false,
         eye + toWall * ((wall.z - 0.5f - eye.z) / toWall.z)},
        {"the sky",
         sky,
         {0.0f, -50.0f, 0.0f},
         false,
         eye + platform::Normalized(sky - eye) * 1000.0f},
        // A post just in front of the camera, nearer than the gun.
        {"a post beside the camera", {0.7f, 1.8f, 10.0f}, {0.7f, 1.8f, -1.4f}, true, {}},
    };
    gun(4).Spread = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.transform().setRotation(platform::LookRotation(c.lookAt - eye));
        platform::GameObject& box = world.CreateGameObject("Box");
        box.transform().setPosition(c.boxAt);
        box.AddComponent<platform::BoxCollider>(Vector3(1.0f));
        step();
        GlobalConstant::firtFireTime = -1.0f;
        gun(4).nextFireTime = -10.0f;
        gun(4).Shoot();
        const auto shots = world.FindObjectsOfType<platform::Projectile>();
        ASSERT_EQ(shots.size(), 1u);
        const Vector3 line = platform::Normalized(shots.front()->velocity);
        const Vector3 expected =
            c.alongView ? platform::Normalized(c.lookAt - eye)
                        : platform::Normalized(c.point - gun(4).transform().position());
        EXPECT_GT(glm::dot(line, expected), 0.99999f)
            << "flies along " << line.x << ' ' << line.y << ' ' << line.z;
        world.Destroy(*shots.front());
        world.Destroy(box);
        step();
    }
}

TEST_F(PlayerGunsTest, AnEmptyPoolRefusesTheShotAndSignalsOutOfAmmunition) {
    GlobalConstant::ammoCount = 0;
    GlobalConstant::firtFireTime = -1.0f;
    const int magazine = gun(0).Ammo;
    gun(0).Shoot();
    EXPECT_TRUE(GlobalConstant::isAmmoOut);
    EXPECT_EQ(GlobalConstant::ammoCount, 0);
    EXPECT_EQ(gun(0).Ammo, magazine);
    EXPECT_FALSE(GlobalConstant::isFireing);
    EXPECT_FALSE(GlobalConstant::runOnFire);
    EXPECT_EQ(flyingShots(), 0);
}

// The out-of-ammunition panel pauses the game; a trigger still held under it must not raise
// the signal again every frame (the panel would be shown and logged anew each frame).
TEST_F(PlayerGunsTest, WhileTheGameIsPausedAHeldTriggerRaisesNoOutOfAmmunitionSignal) {
    GlobalConstant::ammoCount = 0;
    GlobalConstant::firtFireTime = -1.0f;
    GlobalConstant::isPause = true;
    EXPECT_TRUE(holdFire(0, 30).empty());
    EXPECT_FALSE(GlobalConstant::isAmmoOut);
}

TEST_F(PlayerGunsTest, AnEmptyMagazineReloadsWithTheReloadSignalThenFiresAgain) {
    game::WeaponLauncher& g = gun(0);
    g.AmmoMax = g.Ammo = 2;
    g.FireRate = 0.0f;
    g.ReloadTime = 0.5f;
    // Two shots empty the magazine and take the pool from 100 to 98; the third attempt costs
    // nothing and the gun ends up reloading.
    for (int i = 0; i < 3; ++i) {
        // Past the first-shot delay, which the gun input keeps at its start while V is up.
        GlobalConstant::firtFireTime = -1.0f;
        g.Shoot();
        step();
    }
    EXPECT_EQ(GlobalConstant::ammoCount, 98);
    EXPECT_TRUE(g.Reloading);
    EXPECT_TRUE(GlobalConstant::isReloadingTime);

    stepSeconds(0.55);
    EXPECT_FALSE(g.Reloading);
    EXPECT_FALSE(GlobalConstant::isReloadingTime);
    EXPECT_EQ(g.Ammo, 2);
    GlobalConstant::firtFireTime = -1.0f;
    g.Shoot();
    // 98 less this one shot: refilling the magazine took nothing from the pool.
    EXPECT_EQ(GlobalConstant::ammoCount, 97);
}

TEST_F(PlayerGunsTest, NextGunWalksTheOwnedListInPurchaseOrder) {
    const std::array<int, 2> owned{3, 1};
    game::Data::Instance().SetPurchasedItemList(owned);
    std::vector<int> picked;
    for (int i = 0; i < 3; ++i) {
        guns.controller->SwitchWeapon();
        picked.push_back(guns.controller->CurrentWeapon);
        EXPECT_EQ(GlobalConstant::CurrrentGun, guns.controller->CurrentWeapon);
    }
    // The walk begins at the first entry and moves on before it picks: 3 is passed over for 1,
    // then the end wraps to 3, then comes 1 again.
    EXPECT_EQ(picked, (std::vector<int>{1, 3, 1}));
    EXPECT_TRUE(gun(1).OnActive);
    EXPECT_FALSE(gun(3).OnActive);
}

// A tap of Q lasts several frames: it steps one gun, however long it is held.
TEST_F(PlayerGunsTest, QStepsOneGunAPressAndAnEmptyListLeavesTheGunAlone) {
    const auto noGunLines = [] {
        const auto& lines = platform::Log::lines();
        return std::count_if(lines.begin(), lines.end(), [](const platform::LogLine& line) {
            return line.text.find("No gun owned") != std::string::npos;
        });
    };
    const auto tapQ = [&](int frames) {
        qHeld = true;
        step(frames);
        qHeld = false;
        step();
    };
    guns.controller->CurrentWeapon = 2;
    const auto before = noGunLines();
    tapQ(3);
    EXPECT_TRUE(GlobalConstant::isSwitchButtonPress);
    EXPECT_EQ(guns.controller->CurrentWeapon, 2);
    EXPECT_EQ(noGunLines() - before, 1);

    const std::array<int, 3> owned{0, 4, 2};
    game::Data::Instance().SetPurchasedItemList(owned);
    guns.controller->temp = 0;
    std::vector<int> picked;
    for (int frames : {6, 1, 9}) {
        tapQ(frames);
        picked.push_back(guns.controller->CurrentWeapon);
    }
    EXPECT_EQ(picked, (std::vector<int>{4, 2, 0}));
}

TEST_F(PlayerGunsTest, ASwitchToGunModeSelectsTheFirstOwnedGunAndTheCurrentGunSetsThePistolFlag) {
    const std::array<int, 2> owned{2, 0};
    game::Data::Instance().SetPurchasedItemList(owned);
    GlobalConstant::isChangeControllToFire = true;
    // The routine selects the gun after the frame's updates; the flag follows a frame later.
    step(2);
    EXPECT_FALSE(GlobalConstant::isChangeControllToFire);
    EXPECT_EQ(guns.controller->CurrentWeapon, 2);
    EXPECT_TRUE(gun(2).OnActive);
    EXPECT_FALSE(GlobalConstant::isPistol);

    // Gun 0 sets the flag that gun 2 left clear; the flag follows CurrentWeapon even when the
    // field is written directly, without a switch.
    guns.controller->CurrentWeapon = 0;
    step();
    EXPECT_TRUE(GlobalConstant::isPistol);
}

TEST_F(PlayerGunsTest, TheOnScreenShootFlagFiresTheCurrentGunEveryFrame) {
    // Touch input outside gun mode: the gun input leaves the first-shot delay alone.
    control->controlMode = game::ControlMode::touch;
    GlobalConstant::firtFireTime = -1.0f;
    game::GameControl::isShooting = true;
    step();
    EXPECT_EQ(gun(0).Ammo, gun(0).AmmoMax - 1);
    EXPECT_EQ(GlobalConstant::ammoCount, 99);
}

TEST_F(PlayerGunsTest, TouchFireWorksOnlyInGunMode) {
    control->controlMode = game::ControlMode::touch;
    GlobalConstant::firtFireTime = -1.0f;
    input.setControlButton("Fire1", true);
    step(2);
    EXPECT_EQ(gun(0).Ammo, gun(0).AmmoMax);
    EXPECT_FLOAT_EQ(GlobalConstant::firtFireTime, -1.0f);

    // The button is still down and the delay still below 0, so this flag alone lets the shot
    // through.
    GlobalConstant::isShootControlOn = true;
    step();
    EXPECT_EQ(gun(0).Ammo, gun(0).AmmoMax - 1);
}

// In a vehicle the fire input is the game controller's throttle and Q is a gear change.
TEST_F(PlayerGunsTest, AtTheWheelTheFireAndNextGunInputsLeaveTheGunsAlone) {
    const std::array<int, 2> owned{3, 1};
    game::Data::Instance().SetPurchasedItemList(owned);
    GlobalConstant::isOnVehicle = true;
    GlobalConstant::ammoCount = 0;
    GlobalConstant::firtFireTime = -1.0f;
    const int current = guns.controller->CurrentWeapon;
    qHeld = true;
    EXPECT_TRUE(holdFire(0, 30).empty());
    qHeld = false;
    EXPECT_FALSE(GlobalConstant::isAmmoOut) << "no out-of-ammunition pause while driving";
    EXPECT_EQ(guns.controller->CurrentWeapon, current);
    EXPECT_FALSE(GlobalConstant::isSwitchButtonPress);

    GlobalConstant::isOnVehicle = false;
    GlobalConstant::ammoCount = 100;
    EXPECT_FALSE(holdFire(0, 60).empty()) << "on foot again, the gun fires";
}

// Under a pausing panel (pause, help, out of ammunition, a store) the world stands still: the
// next-gun inputs, in either mode, leave the gun in hand alone until play resumes.
TEST_F(PlayerGunsTest, WhileTheGameIsPausedTheNextGunInputsLeaveTheGunAlone) {
    struct Case {
        const char* what;
        game::ControlMode mode;
        bool paused;
        int expectedGun;
    };
    const Case cases[] = {
        {"key Q in play", game::ControlMode::simple, false, 1},
        {"key Q paused", game::ControlMode::simple, true, 3},
        {"switchGun in play", game::ControlMode::touch, false, 1},
        {"switchGun paused", game::ControlMode::touch, true, 3},
    };
    // The on-screen press goes down after the frame's input start, as a finger's does.
    bool pressSwitchGun = false;
    world.addHook(platform::FramePhase::Input, [&] {
        if (pressSwitchGun) {
            input.setControlButton("switchGun", true);
            pressSwitchGun = false;
        }
    });
    const std::array<int, 2> owned{3, 1};
    game::Data::Instance().SetPurchasedItemList(owned);
    GlobalConstant::isShootControlOn = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        guns.controller->temp = 0;
        guns.controller->CurrentWeapon = 3;
        control->controlMode = c.mode;
        GlobalConstant::isPause = c.paused;
        if (c.mode == game::ControlMode::simple) {
            qHeld = true;
            step();
            qHeld = false;
        } else {
            pressSwitchGun = true;
            step();
            input.setControlButton("switchGun", false);
        }
        step();
        EXPECT_EQ(guns.controller->CurrentWeapon, c.expectedGun);
    }
}

TEST_F(PlayerGunsTest, NothingFiresDuringAGuideTextAndReloadsWaitWhilePaused) {
    GlobalConstant::isguide = true;
    GlobalConstant::firtFireTime = -1.0f;
    guns.controller->LaunchWeapon(1);
    EXPECT_EQ(guns.controller->CurrentWeapon, 0);
    EXPECT_EQ(gun(1).Ammo, gun(1).AmmoMax);
    // Cleared so that only the pause can be holding back the reload below.
    GlobalConstant::isguide = false;

    GlobalConstant::isPause = true;
    gun(0).Ammo = 0;
    stepSeconds(3.0);
    EXPECT_FALSE(gun(0).Reloading);
    EXPECT_EQ(gun(0).Ammo, 0);
}

}  // namespace
