/*
 * Drives the player's control component with keys and on-screen buttons and checks aiming,
 * walking, sprinting, gun selection and button layouts. A test picks a mode and the owned guns
 * with startWith(), feeds input, runs frames and then reads GlobalConstant, the animator, the gun
 * models and the component's own fields. Input set through key() or touchButton() acts from the
 * next frame, so a step has to follow before its result can be read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "game/state/Data.h"
#include "game/state/GlobalConstant.h"
#include "tests/game/player/PlayerFixture.h"

using game::ControlMode;
using game::GlobalConstant;
using platform::KeyCode;
using platform::Vector3;

namespace {

class PlayerControl : public player_testing::PlayerFixture {
  protected:
    // Lets Start run, then gives the player the owned guns `owned`.
    void startWith(ControlMode controlMode, const std::vector<int>& owned = {}) {
        // The mode and the owned guns are both in place before the single step at the end, so the
        // component's first frame already sees them.
        mode(controlMode);
        game::Data::Instance().SetPurchasedItemList(owned);
        steps();
    }

    static float horizontalLength(const Vector3& v) { return std::hypot(v.x, v.z); }
};

TEST_F(PlayerControl, AimingTurnsToTheCameraAndHoldsTheMoveUntilTheFirstShotDelayRunsOut) {
    startWith(ControlMode::simple);
    const Vector3 start = character->transform().position();
    input->setAxisOverride("Vertical", 1.0f);
    key(KeyCode::V, true);
    frameWith([](platform::Input& in) { in.setKey(KeyCode::Space, true); });  // "Jump"

    // The camera is at yaw 30, and aiming holds the body 10 degrees beyond it, at 40.
    EXPECT_NEAR(playerYaw(), kCameraYaw + 10.0f, 0.01f);
    EXPECT_TRUE(GlobalConstant::shootPos);
    EXPECT_TRUE(user->m_Jump) << "the latched jump waits for a step that moves";

    steps(30);  // 0.62 s of aiming: the delay of 0.8 s still runs
    EXPECT_GT(GlobalConstant::firtFireTime, 0.0f);
    EXPECT_EQ(user->m_Controls.move, Vector3(0.0f)) << "the motor was handed a move";
    EXPECT_TRUE(user->m_Jump);
    EXPECT_LT(horizontalLength(character->transform().position() - start), 0.01f);

    // 1 + 30 + 12 steps of 0.02 s make 0.86 s, just past the delay, so the counter has gone below
    // zero and the held axis reaches the motor.
    steps(12);  // past 0.8 s
    EXPECT_LT(GlobalConstant::firtFireTime, 0.0f);
    EXPECT_GT(horizontalLength(user->m_Controls.move), 0.9f);
    EXPECT_FALSE(user->m_Jump) << "the jump went to the motor with the first move";
}

TEST_F(PlayerControl, WithoutAMainCameraTheCharacterWalksInWorldAxes) {
    // Hidden before the first frame, so the lookup of the main camera fails there. Relative to a
    // camera at yaw 30, a push to the right would be split into about 0.87 along x and 0.5 along z
    // in size; in world axes it is exactly 1 and 0.
    camera->SetActive(false);
    startWith(ControlMode::simple);
    EXPECT_TRUE(
        logged("Warning: no main camera found. Third person character needs a Camera "
               "tagged \"MainCamera\", for camera-relative controls."));
    input->setAxisOverride("Horizontal", 1.0f);
    steps(3);
    EXPECT_FLOAT_EQ(user->m_Controls.move.x, 1.0f);
    EXPECT_FLOAT_EQ(user->m_Controls.move.z, 0.0f);
}

TEST_F(PlayerControl, MuzzleFlashBlinksAtTheGunRateAndNeverWhileReloading) {
    startWith(ControlMode::simple);
    GlobalConstant::firtFireTime = -1.0f;  // the delay has run out
    GlobalConstant::isReloadingTime = true;
    key(KeyCode::V, true);
    // 30 steps are 0.6 s, several times the flash rate, so a flash would have shown if reloading
    // did not hold it back.
    for (int i = 0; i < 30; ++i) {
        steps();
        ASSERT_FALSE(flashes[0]->activeSelf()) << "flash shown while reloading, step " << i;
    }

    GlobalConstant::isReloadingTime = false;
    std::vector<bool> shown;
    for (int i = 0; i < 20; ++i) {
        steps();
        shown.push_back(flashes[0]->activeSelf());
    }
    // One step in every six: the flash rate is 0.1 s and a flash needs more than that.
    int blinks = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i]) {
            ++blinks;
            EXPECT_TRUE(i + 1 == shown.size() || !shown[i + 1]) << "a flash lasted two steps";
        }
    }
    // 20 steps at one flash in six give 3 or 4, depending on where the first falls: steps 1, 7, 13
    // and 19 make four, steps 3, 9 and 15 make three.
    EXPECT_GE(blinks, 3);
    EXPECT_LE(blinks, 4);

    key(KeyCode::V, false);
    steps(7);
    EXPECT_FALSE(flashes[0]->activeSelf());
    EXPECT_FALSE(GlobalConstant::shootPos);
}

TEST_F(PlayerControl, TouchFireWithoutAmmunitionKeepsThePoseAndTheCharacterMoves) {
    startWith(ControlMode::touch, {0});
    // Sets by hand the state of a player who was aiming with a gun out when the ammunition ended.
    GlobalConstant::isShootControlOn = true;
    GlobalConstant::isPistol = false;
    GlobalConstant::ammoCount = 0;
    GlobalConstant::shootPos = true;
    animator->SetBool("isShooting", true);
    const Vector3 start = character->transform().position();

    touchButton("Fire1", true);
    frameWith([](platform::Input& in) { in.scriptControlStick("Move", 0.0f, 1.0f); });
    steps(20);

    EXPECT_TRUE(animator->GetBool("isShooting"));
    EXPECT_TRUE(GlobalConstant::shootPos);
    EXPECT_FLOAT_EQ(GlobalConstant::firtFireTime, 0.8f) << "no aiming step ran";
    EXPECT_GT(horizontalLength(character->transform().position() - start), 0.3f);
    EXPECT_TRUE(logged("Trueworking"));
}

struct SprintCase {
    ControlMode mode;
    float stamina;
    bool running;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SprintCase; it makes a failing case readable.
void PrintTo(const SprintCase& c, std::ostream* os) {
    *os << (c.mode == ControlMode::simple ? "simple" : "touch") << " at stamina " << c.stamina;
}

class Sprint : public PlayerControl, public ::testing::WithParamInterface<SprintCase> {};

TEST_P(Sprint, RunsOnlyWhileStaminaIsAboveZero) {
    const SprintCase c = GetParam();
    startWith(c.mode);
    GlobalConstant::playerStamina = c.stamina;
    if (c.mode == ControlMode::simple) {
        key(KeyCode::LeftShift, true);
    } else {
        touchButton("Run", true);
    }
    steps(2);

    EXPECT_EQ(user->isRun, c.running);
    EXPECT_EQ(GlobalConstant::isFastRunnig, c.running);
    EXPECT_EQ(animator->GetBool("isRunFast"), c.running);
    EXPECT_EQ(motor->controls().sprint, c.running);
    EXPECT_FLOAT_EQ(user->v, c.running ? 1.0f : 0.0f) << "a sprint runs forward";
}

// The limit is strict: 0 refuses the sprint and 0.01 already allows it.
INSTANTIATE_TEST_SUITE_P(StaminaEdge, Sprint,
                         ::testing::Values(SprintCase{ControlMode::simple, 0.0f, false},
                                           SprintCase{ControlMode::simple, 0.01f, true},
                                           SprintCase{ControlMode::touch, 0.0f, false},
                                           SprintCase{ControlMode::touch, 50.0f, true}));

TEST_F(PlayerControl, GuideTextInTouchModeStopsWalkingAndSprintingButNotSwitchingOrAiming) {
    startWith(ControlMode::touch, {2});
    GlobalConstant::isguide = true;
    GlobalConstant::playerStamina = 100.0f;
    GlobalConstant::ammoCount = 5;
    touchButton("Run", true);
    frameWith([](platform::Input& in) { in.scriptControlStick("Move", 0.5f, 1.0f); });
    steps(5);
    EXPECT_FLOAT_EQ(user->h, 0.0f);
    EXPECT_FLOAT_EQ(user->v, 0.0f);
    EXPECT_FALSE(user->isRun);
    EXPECT_EQ(user->m_Controls.move, Vector3(0.0f));

    // Run and the stick are still held here, so the switch and the aim are tested under the same
    // guide text that blocks the walk.
    tapButton("SwichControlShoot");
    EXPECT_TRUE(GlobalConstant::isShootControlOn);
    EXPECT_EQ(GlobalConstant::CurrrentGun, 2);
    touchButton("Fire1", true);
    steps();
    EXPECT_TRUE(GlobalConstant::shootPos);
}

TEST_F(PlayerControl, KeyBReselectsTheFirstOwnedGunOnEveryStepItIsHeld) {
    // Gun 3 is listed before gun 1, so the first owned gun follows the order of the list, not the
    // lowest index.
    startWith(ControlMode::simple, {3, 1});
    key(KeyCode::B, true);
    steps();
    EXPECT_TRUE(GlobalConstant::isShootControlOn);
    EXPECT_TRUE(GlobalConstant::isChangeControllToFire);
    EXPECT_EQ(GlobalConstant::CurrrentGun, 3);

    GlobalConstant::CurrrentGun = 1;  // the next-gun input moved on
    // B is still down, so this step puts the selection back to 3 from the 1 set by hand.
    steps();
    EXPECT_EQ(GlobalConstant::CurrrentGun, 3);
    for (int i = 0; i < kGuns; ++i) {
        EXPECT_EQ(gunShown(i), i == 3) << "gun " << i;
    }

    key(KeyCode::B, false);
    frameWith([](platform::Input& in) { in.setKey(KeyCode::T, true); });
    EXPECT_FALSE(GlobalConstant::isShootControlOn);
    for (int i = 0; i < kGuns; ++i) {
        EXPECT_FALSE(gunShown(i)) << "gun " << i;
    }
}

TEST_F(PlayerControl, GunModeWithNoGunOwnedIsRefusedWithALogLine) {
    startWith(ControlMode::simple);
    key(KeyCode::B, true);
    // B is held for three steps, yet the count below has to be one: the refusal is logged once,
    // not per step.
    steps(3);
    EXPECT_FALSE(GlobalConstant::isShootControlOn);
    EXPECT_FALSE(GlobalConstant::isChangeControllToFire);
    EXPECT_EQ(platform::Log::countContaining("no gun owned"), 1u);
}

TEST_F(PlayerControl, LayoutsSwitchExactlyTheirZones) {
    startWith(ControlMode::touch, {0});
    // Hiding a zone and disabling its button are separate fields and must change together. Zones
    // 3, 4, 7 and 9 belong to neither layout and stay usable in both.
    auto expectLayout = [this](const std::vector<int>& shown, const std::vector<int>& hidden) {
        for (int zone : shown) {
            EXPECT_FALSE(touch->zone(zone)->hide) << "zone " << zone;
            EXPECT_TRUE(touch->zone(zone)->enableButton) << "zone " << zone;
        }
        for (int zone : hidden) {
            EXPECT_TRUE(touch->zone(zone)->hide) << "zone " << zone;
            EXPECT_FALSE(touch->zone(zone)->enableButton) << "zone " << zone;
        }
        for (int zone : {3, 4, 7, 9}) {
            EXPECT_FALSE(touch->zone(zone)->hide) << "zone " << zone << " is not a layout's";
            EXPECT_TRUE(touch->zone(zone)->enableButton) << "zone " << zone;
        }
    };

    tapButton("SwichControlShoot");
    EXPECT_TRUE(GlobalConstant::isShootControlOn);
    EXPECT_TRUE(gunShown(0));
    expectLayout({0, 1, 8}, {2, 5, 6});

    tapButton("SwichControlFight");
    EXPECT_FALSE(GlobalConstant::isShootControlOn);
    EXPECT_FALSE(gunShown(0));
    expectLayout({2, 5, 6}, {0, 1, 8});
}

TEST_F(PlayerControl, NextGunInTouchModeShowsTheNewModelOnTheNextStep) {
    startWith(ControlMode::touch, {0, 2});
    tapButton("SwichControlShoot");
    ASSERT_TRUE(gunShown(0));
    // Does what a press of the next-gun button would leave behind, an index and a raised flag, and
    // the next step has to consume the flag.
    GlobalConstant::CurrrentGun = 2;
    GlobalConstant::isSwitchButtonPress = true;
    steps();
    EXPECT_TRUE(gunShown(2));
    EXPECT_FALSE(gunShown(0));
    EXPECT_FALSE(GlobalConstant::isSwitchButtonPress);
}

TEST_F(PlayerControl, GettingIntoAVehiclePutsTheBagAndTheGunsAway) {
    // A minimal arrow that offers BagOf through an operation table, so GunHide() can reach it by
    // name without the real component. The table is static because operations() returns its
    // address.
    struct Arrow : platform::Behaviour {
        bool bagHidden = false;
        void BagOf() { bagHidden = true; }
        const platform::OperationTable* operations() const override {
            static const platform::OperationTable table{{"BagOf", &Arrow::BagOf}};
            return &table;
        }
    };
    auto& arrow = world.CreateGameObject("arrow", &character->transform()).AddComponent<Arrow>();
    startWith(ControlMode::touch, {1});
    tapButton("SwichControlShoot");
    ASSERT_TRUE(gunShown(1));

    user->GunHide();
    EXPECT_TRUE(arrow.bagHidden);
    EXPECT_FALSE(gunShown(1));
    user->GunShow();
    EXPECT_TRUE(gunShown(1));
}

// Frames of 0.01 s run a physics step every other frame; the tap lands in either kind.
class SwitchTap : public PlayerControl, public ::testing::WithParamInterface<int> {};

TEST_P(SwitchTap, AModeSwitchTapActsWhetherOrNotItsFrameRunsAStep) {
    // The press lasts one 0.01 s frame, which may or may not run a 0.02 s physics step, and the
    // GetParam() frames before it shift the tap from one kind to the other. The three frames after
    // it cover at least one step, where a press remembered from a frame without one can act.
    startWith(ControlMode::touch, {1});
    step(GetParam(), 0.01);
    touchButton("SwichControlShoot", true);
    step(1, 0.01);
    touchButton("SwichControlShoot", false);
    step(3, 0.01);
    EXPECT_TRUE(GlobalConstant::isShootControlOn);
    EXPECT_TRUE(gunShown(1));
}

INSTANTIATE_TEST_SUITE_P(FramePhase, SwitchTap, ::testing::Values(0, 1));

}  // namespace
