// Effects with a lifetime: bursts, looping emission, game-time simulation, removal.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/ParticleLooks.h"
#include "tests/platform/render/RenderFixtures.h"

namespace {

using namespace platform;

// Looks of the kinds a game defines: a short flash, a burst that falls, a cloud that lingers,
// and a column that rises until stopped.
Emitter burst(int count, float lifetime, float speed) {
    Emitter e;
    e.burst = count;
    // Equal minimum and maximum leave no spread, so a test can tell when the last particle of a
    // burst must be gone.
    e.lifetimeMin = e.lifetimeMax = lifetime;
    e.speedMin = e.speedMax = speed;
    return e;
}

// The sparks go first because the tests pick them out as emitter 0. The closing false is what an
// effect made from this look shows as its `loop`.
ParticleLook fallingBurst() {
    Emitter sparks = burst(14, 0.35f, 6.0f);
    sparks.spreadAngle = 70.0f;
    sparks.gravity = {0.0f, -9.81f, 0.0f};
    sparks.additive = true;
    sparks.stretch = 0.03f;
    Emitter dust = burst(3, 0.5f, 0.5f);
    return {{sparks, dust}, false};
}

// With lifetimes of 1.5 to 2.5 s, a steady column at 14 puffs a second holds between 14 × 1.5 = 21
// and 14 × 2.5 = 35 of them.
ParticleLook risingColumn(float rate) {
    Emitter puffs;
    puffs.rate = rate;
    puffs.lifetimeMin = 1.5f;
    puffs.lifetimeMax = 2.5f;
    puffs.spawnRadius = 0.2f;
    puffs.gravity = {0.0f, 0.9f, 0.0f};
    puffs.drag = 0.5f;
    return {{puffs}, true};
}

class Effects : public render_test::HeadlessRenderWorld {
  protected:
    Effects() {
        // The log is shared by the whole test run, so it is emptied here for a test that counts
        // messages to see only its own.
        Log::clear();
        ParticleLooks& looks = ParticleLooks::install(world);
        looks.define("Flash", {{burst(1, 0.06f, 0.0f), burst(8, 0.08f, 4.0f)}, false});
        looks.define("Sparks", fallingBurst());
        looks.define("Cloud", {{burst(30, 0.8f, 5.0f), burst(20, 3.0f, 2.0f)}, false});
        looks.define("Smoke", risingColumn(14.0f));
        looks.define("Fire", risingColumn(45.0f));
    }

    // The object is placed before the component is added, because an effect can burst while it is
    // being added, before any frame has run.
    ParticleEffect& addEffect(const char* look, const Vector3& position = {0, 0, 5},
                              float scale = 1.0f) {
        GameObject& object = world.CreateGameObject("Effect");
        object.transform().setPosition(position);
        return object.AddComponent<ParticleEffect>(look, scale);
    }
};

struct OneShotCase {
    const char* look;
    double endsWithin;  // seconds
};

TEST_F(Effects, OneShotEffectsShowAtOnceAndEndWithinTheirLifetime) {
    // The longest lifetimes in these looks are 0.08, 0.5 and 3.0 s; each limit leaves some slack
    // for whole frames.
    const OneShotCase cases[] = {{"Flash", 0.2}, {"Sparks", 1.0}, {"Cloud", 3.5}};
    addCamera({0, 0, 0});
    for (const OneShotCase& c : cases) {
        const char* name = c.look;
        ParticleEffect& effect = addEffect(c.look);
        EXPECT_FALSE(effect.particles().empty()) << name << " bursts when it appears";
        step();
        EXPECT_GT(renderer->stats().particles, 0) << name << " is drawn";
        stepSeconds(c.endsWithin);
        EXPECT_FALSE(effect.isAlive()) << name;
        EXPECT_TRUE(effect.particles().empty()) << name;
        // `effect` must not be used after this; the step lets the removal finish before the next
        // look is added.
        world.Destroy(effect.gameObject());
        step();
    }
}

TEST_F(Effects, SmokeAndFireKeepEmittingUntilStopped) {
    for (const char* look : {"Smoke", "Fire"}) {
        ParticleEffect& effect = addEffect(look);
        // Five seconds is twice the longest lifetime of 2.5 s, so the particles counted here were
        // emitted well after the start.
        stepSeconds(5.0);
        EXPECT_TRUE(effect.isEmitting());
        EXPECT_GT(effect.particles().size(), 5u);
        // Stopping ends emission but leaves the living puffs to run out, so the wait has to exceed
        // their 2.5 s.
        effect.Stop();
        stepSeconds(3.0);
        EXPECT_FALSE(effect.isAlive());
        world.Destroy(effect.gameObject());
        step();
    }
}

TEST_F(Effects, SmokeRisesAndSparksFall) {
    ParticleEffect& smoke = addEffect("Smoke", {0, 0, 0});
    stepSeconds(2.0);
    // The oldest puff is searched for by age, so the test does not depend on the order of the
    // list. It has been pushed upwards the longest, and 0.5 m is beyond the 0.2 m spawn radius.
    const Particle* oldest = &smoke.particles().front();
    for (const Particle& p : smoke.particles()) {
        oldest = p.age > oldest->age ? &p : oldest;
    }
    EXPECT_GT(oldest->position.y, 0.5f);

    ParticleEffect& sparks = addEffect("Sparks", {10, 0, 0});
    sparks.transform().setForward(vec3::up);
    // If no spark were left this would divide 0 by 0, and the resulting NaN would fail the
    // comparison below.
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
    // Only the change in rise is compared, so the direction the sparks started in does not matter.
    // Five frames of 1/60 s should take off 9.81 × 5 / 60, about 0.82 m/s, and six frames in all
    // stay far below the 0.35 s lifetime.
    const float before = meanRise();
    step(5);
    // Gravity takes 9.81 m/s² off every spark's rise; none has died yet.
    EXPECT_NEAR(before - meanRise(), 9.81f * 5.0f / 60.0f, 0.05f);
}

TEST_F(Effects, EffectsFreezeWhileGameTimeStandsStill) {
    ParticleEffect& effect = addEffect("Cloud");
    step(3);
    // Plain `auto` makes a copy, which later frames cannot change.
    const auto before = effect.particles();
    world.setTimeScale(0.0f);
    // Had the effect run on, the 30 particles that live 0.8 s would be gone by now and the sizes
    // would differ.
    stepSeconds(2.0);
    ASSERT_EQ(effect.particles().size(), before.size());
    EXPECT_EQ(effect.particles().front().position, before.front().position);
}

TEST_F(Effects, AFinishedEffectCanRemoveItsObjectAndAPooledOneReplaysWhenReactivated) {
    ParticleEffect& flash = addEffect("Flash");
    flash.destroyWhenFinished = true;
    // The reference `flash` dangles once the object is removed; this handle can still be asked,
    // and then reads as false.
    Ref<GameObject> flashObject(flash.gameObject());
    stepSeconds(0.5);
    EXPECT_FALSE(flashObject) << "removed once its last particle died";

    ParticleEffect& blood = addEffect("Sparks");
    stepSeconds(1.5);
    ASSERT_FALSE(blood.isAlive());
    // No frame runs between switching off and on or before the checks, so the activation itself
    // has to start the new burst.
    blood.gameObject().SetActive(false);
    blood.gameObject().SetActive(true);
    EXPECT_TRUE(blood.isAlive());
    EXPECT_FALSE(blood.particles().empty());
}

TEST_F(Effects, ALookIsTakenAtItsScaleAndAnUnknownOneIsLoggedOnceAndShowsNothing) {
    ParticleEffect& normal = addEffect("Sparks");
    ParticleEffect& doubled = addEffect("Sparks", {0, 0, 5}, 2.0f);
    ASSERT_EQ(doubled.emitters.size(), 2u);
    EXPECT_FALSE(doubled.loop);
    // Speed, size and gravity grow with the scale while lifetime does not: 6 m/s becomes 12, -9.81
    // becomes -19.62, and 0.35 s stays. A spark then covers twice the distance in the same time,
    // along a path of the same shape.
    EXPECT_FLOAT_EQ(doubled.emitters[0].speedMax, 2.0f * normal.emitters[0].speedMax);
    EXPECT_FLOAT_EQ(doubled.emitters[0].sizeStart, 2.0f * normal.emitters[0].sizeStart);
    EXPECT_FLOAT_EQ(doubled.emitters[0].gravity.y, 2.0f * normal.emitters[0].gravity.y);
    EXPECT_FLOAT_EQ(doubled.emitters[0].lifetimeMax, normal.emitters[0].lifetimeMax);
    EXPECT_TRUE(addEffect("Smoke").loop);

    ParticleEffect& unknown = addEffect("Confetti");
    // A second effect with the same unknown name must not add a second message.
    addEffect("Confetti");
    EXPECT_TRUE(unknown.emitters.empty());
    EXPECT_EQ(Log::countContaining("no look named 'Confetti'"), 1u);
    step(3);
    EXPECT_TRUE(unknown.particles().empty());
    EXPECT_FALSE(unknown.isAlive());
}

}  // namespace
