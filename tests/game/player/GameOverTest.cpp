/*
 * Checks that once the game is over neither keyboard nor touch input moves, fires or strikes,
 * while gravity keeps acting. One test runs both modes in the same world: it brings the player
 * into a fight, raises the flag with the inputs still held, waits, and compares position,
 * ammunition and state. Because the world is shared, a pass has to let go of its inputs before the
 * next one begins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/player/guns/GunSetup.h"
#include "game/player/guns/WeaponLauncher.h"
#include "game/state/Data.h"
#include "game/state/GlobalConstant.h"
#include "platform/kits/weapons/Projectile.h"
#include "tests/game/player/PlayerFixture.h"

using game::ControlMode;
using game::GlobalConstant;
using platform::KeyCode;
using platform::Vector3;

namespace {

// The player armed as in the game: the launchers and the gun input on the character.
class AfterGameOver : public player_testing::PlayerFixture {
  protected:
    AfterGameOver() {
        game::installWeaponServices(world);
        game::installPlayerGuns(*character, {}, game::makeGunEffects(), touch);
        game::Data::Instance().SetPurchasedItemList(std::vector<int>{2});
        GlobalConstant::ammoCount = 30;
    }

    int flyingShots() const {
        return static_cast<int>(world.FindObjectsOfType<platform::Projectile>().size());
    }
};

TEST_F(AfterGameOver, NeitherInputModeMovesShootsOrStrikesButTheBodyStillFalls) {
    for (const ControlMode controlMode : {ControlMode::simple, ControlMode::touch}) {
        SCOPED_TRACE(controlMode == ControlMode::simple ? "simple input" : "touch input");
        GlobalConstant::isGameOver = false;
        character->transform().setPosition(Vector3(0.0f));
        mode(controlMode);
        steps();
        // Into gun mode with the aim held and a punch under way, as a player in a fight.
        if (controlMode == ControlMode::simple) {
            key(KeyCode::B, true);
            steps();
            key(KeyCode::B, false);
            key(KeyCode::V, true);
            key(KeyCode::X, true);
            key(KeyCode::W, true);
            key(KeyCode::LeftShift, true);
        } else {
            tapButton("SwichControlShoot");
            touchButton("Fire1", true);
            touchButton("Run", true);
            control->shootBtn();
            input->scriptControlStick("Move", 0.0f, 1.0f);
        }
        steps(2);
        // These asserts prove that the player really was aiming, and with the keyboard striking,
        // so the checks for false below cannot pass merely because nothing had started.
        ASSERT_TRUE(GlobalConstant::shootPos);
        if (controlMode == ControlMode::simple) {
            ASSERT_TRUE(GlobalConstant::isAttack);
        }

        // Drowning ends the play with health left, so nothing switches the control off.
        GlobalConstant::isGameOver = true;
        const int ammo = GlobalConstant::ammoCount;
        steps();
        // Measured after one step under the flag, so motion left from the fight is not counted,
        // then lifted by 1 m to give the body room to fall.
        const Vector3 still = character->transform().position() + Vector3(0.0f, 1.0f, 0.0f);
        character->transform().setPosition(still);
        // This wait outlasts the 0.8 s first-shot delay, so a trigger still obeyed would have had
        // time to fire; a free fall of 1 m takes about 0.45 s.
        steps(100);  // two seconds of everything held
        if (controlMode == ControlMode::touch) {
            tapButton("punch");
            tapButton("kick");
        }
        EXPECT_EQ(GlobalConstant::ammoCount, ammo);
        EXPECT_EQ(flyingShots(), 0);
        EXPECT_FALSE(GlobalConstant::isAttack);
        if (controlMode == ControlMode::touch) {
            EXPECT_FALSE(fight->isPress) << "a strike started";
        }
        EXPECT_FALSE(GlobalConstant::shootPos);
        EXPECT_FALSE(GlobalConstant::isFastRunnig);
        const Vector3 now = character->transform().position();
        // Height is left out of this distance, since the fall is expected and checked on its own.
        EXPECT_LT(std::hypot(now.x - still.x, now.z - still.z), 0.01f) << "it walked on";
        EXPECT_LT(now.y, still.y - 0.9f) << "gravity still holds";

        control->shootStop();
        input->scriptControlStick("Move", 0.0f, 0.0f);
        touchButton("Fire1", false);
        touchButton("Run", false);
        for (KeyCode k : {KeyCode::V, KeyCode::X, KeyCode::W, KeyCode::LeftShift}) {
            key(k, false);
        }
        steps(80);  // the punch's stop call
    }
}

}  // namespace
