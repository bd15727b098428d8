/*
 * Checks the timing of punches and kicks: how long the attack window stays open, when the sounds
 * play, and which animator flag is set. A strike is started by a key or an on-screen button,
 * strikeStarted marks that step as the first, and until then moves to absolute times after it.
 * Kicks run as a table over control mode and variant. The last suite uses half-length frames to
 * check that a short tap is not lost.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/state/GlobalConstant.h"
#include "tests/game/player/PlayerFixture.h"

using game::ControlMode;
using game::GlobalConstant;
using platform::KeyCode;

namespace {

class Melee : public player_testing::PlayerFixture {
  protected:
    // Steps until `seconds` have passed since the step that started the strike.
    void until(double seconds) {
        // Times are counted from the strike, not from the last call, so only the difference is
        // run: after strikeStarted, until(0.64) means step 32 and runs 31. Calls must go forward
        // in time, since an earlier target would give a negative step count.
        const int target = static_cast<int>(seconds / kStep + 0.5);
        steps(target - elapsed_);
        elapsed_ = target;
    }
    // The strike started in the step just run.
    void strikeStarted() { elapsed_ = 1; }

    int elapsed_ = 0;
};

TEST_F(Melee, APunchHoldsItsWindowAndTheKickKeyUntilItsStopCall) {
    mode(ControlMode::simple);
    steps();
    key(KeyCode::X, true);
    // Both keys go down in one frame and the punch must win. X is let go afterwards but Z stays
    // held, which is what lets the kick follow later.
    key(KeyCode::Z, true);
    steps();
    key(KeyCode::X, false);
    strikeStarted();

    EXPECT_TRUE(fight->isPress);
    EXPECT_TRUE(GlobalConstant::isAttack);
    EXPECT_TRUE(animator->GetBool("isPunch"));
    EXPECT_FALSE(animator->GetBool("isKick") || animator->GetBool("isKick2"));
    EXPECT_NEAR(playerYaw(), kCameraYaw + 10.0f, 0.01f);
    EXPECT_FALSE(voice->isPlaying());

    until(0.64);
    EXPECT_TRUE(voice->isPlaying()) << "first punch sound at 0.6 s";
    until(1.3);
    EXPECT_TRUE(GlobalConstant::isAttack);
    EXPECT_FALSE(animator->GetBool("isKick") || animator->GetBool("isKick2"))
        << "a kick started while the punch ran";

    until(1.46);
    EXPECT_FALSE(animator->GetBool("isPunch"));
    EXPECT_TRUE(animator->GetBool("isKick") || animator->GetBool("isKick2"))
        << "the held kick key starts a kick once the punch has stopped";
    EXPECT_TRUE(GlobalConstant::isAttack);
}

struct KickCase {
    const char* name;
    ControlMode mode;
    int variant;
    const char* flag;
    bool soundAtOnce;
    double soundAt;
};

void PrintTo(const KickCase& c, std::ostream* os) {
    *os << c.name;
}

class Kick : public Melee, public ::testing::WithParamInterface<KickCase> {};

TEST_P(Kick, OpensTheWindowForNineTenthsOfASecondWithItsSounds) {
    const KickCase c = GetParam();
    mode(c.mode);
    // With a single entry in the sequence, the kick cannot pick the other variant, so the expected
    // flag is fixed.
    fight->kickAnimStateSequence = {c.variant};
    steps();
    if (c.mode == ControlMode::simple) {
        key(KeyCode::Z, true);
        steps();
        key(KeyCode::Z, false);
    } else {
        touchButton("kick", true);
        steps();
        touchButton("kick", false);
    }
    // The release above is only queued, so the step that started the strike is still the last one
    // run.
    strikeStarted();

    EXPECT_TRUE(animator->GetBool(c.flag));
    EXPECT_TRUE(GlobalConstant::isAttack);
    EXPECT_EQ(fight->animstate, c.variant);
    EXPECT_EQ(voice->isPlaying(), c.soundAtOnce);

    // A sound played at once lasts 0.1 s in this fixture, so it has ended by now and silence here
    // proves that the later sound is a separate one.
    until(c.soundAt - 0.04);
    EXPECT_FALSE(voice->isPlaying());
    until(c.soundAt + 0.04);
    EXPECT_TRUE(voice->isPlaying()) << "delayed kick sound";

    // The window of 0.9 s is 45 steps; the checks fall on steps 43 and 47, two on each side of the
    // limit.
    until(0.86);
    EXPECT_TRUE(GlobalConstant::isAttack);
    until(0.94);
    EXPECT_FALSE(GlobalConstant::isAttack);
    EXPECT_FALSE(animator->GetBool(c.flag));
    EXPECT_FALSE(fight->isPress);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, Kick,
    ::testing::Values(KickCase{"KeyboardFirst", ControlMode::simple, 0, "isKick", true, 0.6},
                      KickCase{"KeyboardSecond", ControlMode::simple, 1, "isKick2", false, 0.6},
                      KickCase{"TouchFirst", ControlMode::touch, 0, "isKick", false, 0.5},
                      KickCase{"TouchSecond", ControlMode::touch, 1, "isKick2", false, 0.5}),
    [](const ::testing::TestParamInfo<KickCase>& info) { return std::string(info.param.name); });

// Frames of 0.01 s run a physics step every other frame; the tap lands in either kind.
class TapBetweenSteps : public Melee, public ::testing::WithParamInterface<int> {};

TEST_P(TapBetweenSteps, AnOnScreenPunchTapStrikesWhetherOrNotItsFrameRunsAStep) {
    mode(ControlMode::touch);
    steps();
    // Zero or one extra frame shifts the tap against the physics steps, so the two cases cover
    // both kinds of frame.
    step(GetParam(), 0.01);
    touchButton("punch", true);
    step(1, 0.01);
    touchButton("punch", false);
    // With a step every other frame, three frames hold at least one, so a tap that was remembered
    // has been acted on by now.
    step(3, 0.01);
    EXPECT_TRUE(animator->GetBool("isPunch"));
    EXPECT_TRUE(GlobalConstant::isAttack);
}

INSTANTIATE_TEST_SUITE_P(FramePhase, TapBetweenSteps, ::testing::Values(0, 1));

}  // namespace
