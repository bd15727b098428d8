// Effects with a lifetime: bursts, looping emission, game-time simulation, removal.
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/ParticleEffect.h"
#include "tests/platform/render/RenderFixtures.h"

namespace {

using namespace platform;

// Follows particle effects through their whole life in a headless world, where frames are stepped
// by hand and nothing reaches a screen. Each test puts an effect on its own object, moves time on
// with step or stepSeconds, then reads the particle list and the alive flag. A one-shot burst
// comes with the adding of the component, so its particles can be read before any step.
class Effects : public render_test::HeadlessRenderWorld {
  protected:
    // The position is set before the component is added, because a burst exists as soon as the
    // component does. The default lies 5 units ahead of a camera at the origin.
    ParticleEffect& addEffect(EffectKind kind, const Vector3& position = {0, 0, 5}) {
        GameObject& object = world.CreateGameObject("Effect");
        object.transform().setPosition(position);
        return object.AddComponent<ParticleEffect>(kind);
    }
};

struct OneShotCase {
    EffectKind kind;
    const char* name;
    // An upper bound counted from after the first step, not the exact lifetime.
    double endsWithin;  // seconds
};

TEST_F(Effects, OneShotEffectsShowAtOnceAndEndWithinTheirLifetime) {
    const OneShotCase cases[] = {
        {EffectKind::MuzzleFlash, "muzzle flash", 0.2},
        {EffectKind::Blood, "blood", 1.0},
        {EffectKind::HitSparks, "hit sparks", 1.0},
        {EffectKind::Explosion, "explosion", 3.5},
    };
    addCamera({0, 0, 0});
    for (const OneShotCase& c : cases) {
        ParticleEffect& effect = addEffect(c.kind);
        EXPECT_FALSE(effect.particles().empty()) << c.name << " bursts when it appears";
        step();
        EXPECT_GT(renderer->stats().particles, 0) << c.name << " is drawn";
        stepSeconds(c.endsWithin);
        EXPECT_FALSE(effect.isAlive()) << c.name;
        EXPECT_TRUE(effect.particles().empty()) << c.name;
        // Clears the finished effect and runs a frame, so the next case's drawn count comes from
        // its own particles.
        world.Destroy(effect.gameObject());
        step();
    }
}

TEST_F(Effects, SmokeAndFireKeepEmittingUntilStopped) {
    for (EffectKind kind : {EffectKind::Smoke, EffectKind::Fire}) {
        ParticleEffect& effect = addEffect(kind);
        stepSeconds(5.0);
        EXPECT_TRUE(effect.isEmitting());
        EXPECT_GT(effect.particles().size(), 5u);
        effect.Stop();
        // Particles already in the air get 3 s to die out before the effect must count as
        // finished.
        stepSeconds(3.0);
        EXPECT_FALSE(effect.isAlive());
        world.Destroy(effect.gameObject());
        step();
    }
}

TEST_F(Effects, SmokeRisesAndSparksFall) {
    ParticleEffect& smoke = addEffect(EffectKind::Smoke, {0, 0, 0});
    stepSeconds(2.0);
    // The oldest particle has had the longest time to rise; a fresh one may still be close to its
    // start at y = 0.
    const Particle* oldest = &smoke.particles().front();
    for (const Particle& p : smoke.particles()) {
        oldest = p.age > oldest->age ? &p : oldest;
    }
    EXPECT_GT(oldest->position.y, 0.5f);

    ParticleEffect& sparks = addEffect(EffectKind::HitSparks, {10, 0, 0});
    sparks.transform().setForward(vec3::up);
    // With no sparks left this divides 0 by 0, and the resulting NaN fails the comparison below.
    auto meanRise = [&] {
        float sum = 0.0f;
        int count = 0;
        for (const Particle& p : sparks.particles()) {
            if (p.emitter == 0) {  // the sparks themselves, not their dust
                sum += p.velocity.y;
                ++count;
            }
        }
        return sum / static_cast<float>(count);
    };
    step();
    const float before = meanRise();
    // Five frames of 1/60 s cost 9.81 × 5 / 60 ≈ 0.82 m/s; the starting speed cancels out in the
    // difference.
    step(5);
    // Gravity takes 9.81 m/s² off every spark's rise; none has died yet.
    EXPECT_NEAR(before - meanRise(), 9.81f * 5.0f / 60.0f, 0.05f);
}

TEST_F(Effects, EffectsFreezeWhileGameTimeStandsStill) {
    ParticleEffect& effect = addEffect(EffectKind::Explosion);
    step(3);
    const auto before = effect.particles();
    world.setTimeScale(0.0f);
    stepSeconds(2.0);
    ASSERT_EQ(effect.particles().size(), before.size());
    EXPECT_EQ(effect.particles().front().position, before.front().position);
}

TEST_F(Effects, AFinishedEffectCanRemoveItsObjectAndAPooledOneReplaysWhenReactivated) {
    ParticleEffect& flash = addEffect(EffectKind::MuzzleFlash);
    flash.destroyWhenFinished = true;
    // The reference flash dangles once its object is gone, so removal is watched through a Ref,
    // which then tests false.
    Ref<GameObject> flashObject(flash.gameObject());
    stepSeconds(0.5);
    EXPECT_FALSE(flashObject) << "removed once its last particle died";

    ParticleEffect& blood = addEffect(EffectKind::Blood);
    stepSeconds(1.5);
    ASSERT_FALSE(blood.isAlive());
    // No step follows, so the replay has to start within SetActive(true) itself.
    blood.gameObject().SetActive(false);
    blood.gameObject().SetActive(true);
    EXPECT_TRUE(blood.isAlive());
    EXPECT_FALSE(blood.particles().empty());
}

}  // namespace
