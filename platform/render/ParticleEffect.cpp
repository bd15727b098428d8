/*
 * Simulates particle effects on the CPU in world space. An effect is a list of emitters, either
 * given or built by preset; Play clears the old state and fires the bursts, then Update ages,
 * moves and releases particles as game time passes. Particles hold only the index of their emitter
 * and read gravity, drag and size from it later, so list order matters while they live. The bounds
 * are measured again after either step. OnEnable and OnDisable add and remove the effect at the
 * Renderer service, when there is one.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

// Scales lengths, speeds and accelerations but leaves counts, times, angles and drag, so the
// effect keeps its timing and shape while its paths grow in proportion. Stretch stays too: it is
// in seconds and multiplies a speed that is already scaled.
Emitter scaled(Emitter e, float scale) {
    e.speedMin *= scale;
    e.speedMax *= scale;
    e.spawnRadius *= scale;
    e.sizeStart *= scale;
    e.sizeEnd *= scale;
    e.gravity *= scale;
    return e;
}

}  // namespace

// Only fills the settings; nothing is released until Play runs.
ParticleEffect::ParticleEffect(EffectKind kind, float scale)
    : emitters(preset(kind, scale)), loop(presetLoops(kind)) {}

ParticleEffect::ParticleEffect(std::vector<Emitter> emitters, bool loop)
    : emitters(std::move(emitters)), loop(loop) {}

// Must agree with preset: these two kinds have a rate but neither burst nor duration, so without
// looping they would release nothing.
bool ParticleEffect::presetLoops(EffectKind kind) {
    return kind == EffectKind::Smoke || kind == EffectKind::Fire;
}

// Fields a case leaves out keep the Emitter defaults, such as a spread of 180 degrees in all
// directions for Smoke.
std::vector<Emitter> ParticleEffect::preset(EffectKind kind, float scale) {
    std::vector<Emitter> list;
    switch (kind) {
        case EffectKind::MuzzleFlash: {
            Emitter core;  // the bright star at the barrel
            core.burst = 1;
            core.lifetimeMin = core.lifetimeMax = 0.06f;
            // With no speed the star stays where it was released and only grows and fades.
            core.speedMin = core.speedMax = 0.0f;
            core.sizeStart = 0.5f;
            core.sizeEnd = 0.7f;
            core.colorStart = {1.0f, 0.95f, 0.7f, 1.0f};
            core.colorEnd = {1.0f, 0.6f, 0.2f, 0.0f};
            core.additive = true;
            Emitter tongues;  // short flames along the barrel
            tongues.burst = 8;
            tongues.lifetimeMin = 0.04f;
            tongues.lifetimeMax = 0.08f;
            tongues.speedMin = 2.0f;
            tongues.speedMax = 5.0f;
            tongues.spreadAngle = 15.0f;
            tongues.sizeStart = 0.28f;
            tongues.sizeEnd = 0.1f;
            tongues.colorStart = {1.0f, 0.85f, 0.4f, 1.0f};
            tongues.colorEnd = {1.0f, 0.4f, 0.1f, 0.0f};
            tongues.additive = true;
            // At 2 to 5 m/s, 0.03 s of motion makes a streak of 0.06 to 0.15 m.
            tongues.stretch = 0.03f;
            list = {core, tongues};
            break;
        }
        case EffectKind::Blood: {
            Emitter drops;
            drops.burst = 20;
            drops.lifetimeMin = 0.3f;
            drops.lifetimeMax = 0.6f;
            drops.speedMin = 1.5f;
            drops.speedMax = 3.5f;
            drops.spreadAngle = 55.0f;
            // Within the longest life of 0.6 s this pulls a drop down by about 1.8 m.
            drops.gravity = {0.0f, -9.81f, 0.0f};
            drops.sizeStart = 0.13f;
            drops.sizeEnd = 0.07f;
            drops.colorStart = {0.7f, 0.03f, 0.03f, 1.0f};
            drops.colorEnd = {0.35f, 0.0f, 0.0f, 0.0f};
            Emitter mist;  // a quick red puff that marks the hit
            mist.burst = 3;
            mist.lifetimeMin = 0.15f;
            mist.lifetimeMax = 0.25f;
            mist.speedMin = 0.2f;
            mist.speedMax = 0.6f;
            mist.sizeStart = 0.25f;
            mist.sizeEnd = 0.55f;
            mist.colorStart = {0.65f, 0.05f, 0.05f, 0.8f};
            mist.colorEnd = {0.4f, 0.0f, 0.0f, 0.0f};
            list = {drops, mist};
            break;
        }
        case EffectKind::HitSparks: {
            Emitter sparks;
            sparks.burst = 14;
            sparks.lifetimeMin = 0.15f;
            sparks.lifetimeMax = 0.35f;
            sparks.speedMin = 4.0f;
            sparks.speedMax = 9.0f;
            sparks.spreadAngle = 70.0f;
            sparks.gravity = {0.0f, -9.81f, 0.0f};
            sparks.sizeStart = 0.07f;
            sparks.sizeEnd = 0.04f;
            sparks.colorStart = {1.0f, 0.9f, 0.5f, 1.0f};
            sparks.colorEnd = {1.0f, 0.45f, 0.1f, 0.0f};
            sparks.additive = true;
            sparks.stretch = 0.03f;
            // Without gravity the dust drifts slowly where the sparks fall away.
            Emitter dust;
            dust.burst = 3;
            dust.lifetimeMin = 0.3f;
            dust.lifetimeMax = 0.5f;
            dust.speedMin = 0.3f;
            dust.speedMax = 0.8f;
            dust.spreadAngle = 60.0f;
            dust.sizeStart = 0.15f;
            dust.sizeEnd = 0.45f;
            dust.colorStart = {0.6f, 0.58f, 0.55f, 0.6f};
            dust.colorEnd = {0.6f, 0.58f, 0.55f, 0.0f};
            list = {sparks, dust};
            break;
        }
        case EffectKind::Smoke: {
            Emitter puffs;
            // With a mean life of 2 s this settles at about 28 live puffs.
            puffs.rate = 14.0f;
            puffs.lifetimeMin = 1.5f;
            puffs.lifetimeMax = 2.5f;
            puffs.speedMin = 0.2f;
            puffs.speedMax = 0.6f;
            puffs.spawnRadius = 0.2f;
            puffs.gravity = {0.0f, 0.9f, 0.0f};
            puffs.drag = 0.5f;
            puffs.sizeStart = 0.6f;
            puffs.sizeEnd = 2.4f;
            puffs.colorStart = {0.22f, 0.22f, 0.23f, 0.75f};
            puffs.colorEnd = {0.5f, 0.5f, 0.52f, 0.0f};
            list = {puffs};
            break;
        }
        case EffectKind::Fire: {
            Emitter flames;
            // With a mean life of about 0.5 s this keeps some 24 flames alive.
            flames.rate = 45.0f;
            flames.lifetimeMin = 0.35f;
            flames.lifetimeMax = 0.7f;
            flames.speedMin = 0.2f;
            flames.speedMax = 0.6f;
            flames.spawnRadius = 0.35f;
            flames.gravity = {0.0f, 4.0f, 0.0f};
            flames.sizeStart = 0.9f;
            flames.sizeEnd = 0.3f;
            flames.colorStart = {1.0f, 0.55f, 0.12f, 0.6f};
            flames.colorEnd = {0.95f, 0.2f, 0.02f, 0.0f};
            flames.additive = true;
            list = {flames};
            break;
        }
        case EffectKind::Explosion: {
            Emitter fireball;
            fireball.burst = 30;
            fireball.lifetimeMin = 0.4f;
            fireball.lifetimeMax = 0.8f;
            fireball.speedMin = 3.0f;
            fireball.speedMax = 8.0f;
            // Strong drag stops the fireball early: at 8 m/s it gets less than about 8 / 3 = 2.7 m
            // from its start.
            fireball.drag = 3.0f;
            fireball.spawnRadius = 0.5f;
            fireball.sizeStart = 1.2f;
            fireball.sizeEnd = 2.6f;
            fireball.colorStart = {1.0f, 0.9f, 0.55f, 1.0f};
            fireball.colorEnd = {0.8f, 0.2f, 0.05f, 0.0f};
            fireball.additive = true;
            Emitter sparks;
            sparks.burst = 25;
            sparks.lifetimeMin = 0.5f;
            sparks.lifetimeMax = 1.0f;
            sparks.speedMin = 8.0f;
            sparks.speedMax = 16.0f;
            sparks.gravity = {0.0f, -9.81f, 0.0f};
            sparks.sizeStart = 0.1f;
            sparks.sizeEnd = 0.05f;
            sparks.colorStart = {1.0f, 0.85f, 0.4f, 1.0f};
            sparks.colorEnd = {1.0f, 0.4f, 0.1f, 0.0f};
            sparks.additive = true;
            sparks.stretch = 0.04f;
            Emitter cloud;
            cloud.burst = 20;
            cloud.lifetimeMin = 1.5f;
            cloud.lifetimeMax = 3.0f;
            cloud.speedMin = 1.0f;
            cloud.speedMax = 4.0f;
            cloud.drag = 1.5f;
            cloud.spawnRadius = 0.8f;
            cloud.gravity = {0.0f, 1.0f, 0.0f};
            cloud.sizeStart = 1.5f;
            cloud.sizeEnd = 4.5f;
            cloud.colorStart = {0.2f, 0.19f, 0.18f, 0.75f};
            cloud.colorEnd = {0.45f, 0.45f, 0.45f, 0.0f};
            list = {fireball, sparks, cloud};
            break;
        }
    }
    // The numbers above are for scale 1; scaling once here covers each case.
    for (Emitter& e : list) {
        e = scaled(e, scale);
    }
    return list;
}

// Also works as a restart in mid-play: live particles vanish and the clock returns to zero. The
// random state is kept, so a replay continues the sequence and scatters differently.
void ParticleEffect::Play() {
    particles_.clear();
    carry_.assign(emitters.size(), 0.0f);
    elapsed_ = 0.0f;
    emitting_ = true;
    // Zero means not seeded yet, and it is also the one state xorshift can never leave, hence the
    // `| 1u` that keeps the seed nonzero.
    if (rng_ == 0) {
        // A fixed seed per effect keeps runs repeatable without touching the game's random
        // source, whose sequence the game's own rules depend on.
        rng_ = static_cast<std::uint32_t>(GetInstanceID() * 2654435761u) | 1u;
    }
    // Bursts are released only here; Update looks at the rate alone. A burst of 0 makes emit do
    // nothing.
    for (std::size_t i = 0; i < emitters.size(); ++i) {
        emit(emitters[i], static_cast<int>(i), emitters[i].burst);
    }
    // Gives the burst valid bounds before the first Update.
    updateBounds();
}

// Rebuilds the box from nothing, so it shrinks as particles die. The emitter index is used
// unchecked: callers must first have dropped particles whose emitter is gone, as Update does.
void ParticleEffect::updateBounds() {
    bounds_ = {};
    for (const Particle& p : particles_) {
        const Emitter& e = emitters[static_cast<std::size_t>(p.emitter)];
        // The reach is half the larger diameter plus the streak length, whatever the age. A 0.07 m
        // spark at 9 m/s with stretch 0.03 reaches 0.035 + 0.27 = 0.305 m.
        const float r =
            std::max(e.sizeStart, e.sizeEnd) * 0.5f + glm::length(p.velocity) * e.stretch;
        bounds_.Encapsulate(p.position - Vector3(r));
        bounds_.Encapsulate(p.position + Vector3(r));
    }
}

// Only the flag changes, so isAlive stays true until Update has removed the last particle.
void ParticleEffect::Stop() {
    emitting_ = false;
}

// Without a Renderer service the effect still plays and simulates; it is just not registered for
// drawing.
void ParticleEffect::OnEnable() {
    if (playOnEnable) {
        Play();
    }
    if (auto* renderer = world().services().find<Renderer>()) {
        renderer->add(*this);
    }
}

// Particles and emission state are left as they are, so with playOnEnable off a later enable
// carries on from here.
void ParticleEffect::OnDisable() {
    if (auto* renderer = world().services().find<Renderer>()) {
        renderer->remove(*this);
    }
}

// Needs a nonzero rng_, which Play ensures before anything is emitted.
float ParticleEffect::random01() {
    // xorshift32: small, fast and good enough for scattering sprites.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1; the
    // largest is 16777215 / 16777216.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// Places new particles from the transform as it is now. They are in world space and do not follow
// the object afterwards. The number and order of random01 calls decide the look of a repeated run.
void ParticleEffect::emit(const Emitter& e, int index, int count) {
    const Transform& t = transform();
    const Vector3 origin = t.position();
    const Quaternion rotation = t.rotation();
    // At 60 degrees this is 0.5, so z below falls between 0.5 and 1; at 180 it is -1 and covers
    // the whole sphere; at 0 each particle goes straight ahead.
    const float cosSpread = std::cos(glm::radians(std::clamp(e.spreadAngle, 0.0f, 180.0f)));
    for (int n = 0; n < count; ++n) {
        // A direction uniform over the spherical cap around forward (z).
        const float z = 1.0f - random01() * (1.0f - cosSpread);
        // Rounding can push 1 - z * z just below zero, which would make the root NaN.
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const float phi = 2.0f * kPi * random01();
        const Vector3 local{ring * std::cos(phi), ring * std::sin(phi), z};
        const Vector3 direction = rotation * local;
        Particle p;
        p.position = origin;
        if (e.spawnRadius > 0.0f) {
            // Braces evaluate the three draws from left to right, which keeps the result
            // repeatable.
            const Vector3 jitter{random01() * 2.0f - 1.0f, random01() * 2.0f - 1.0f,
                                 random01() * 2.0f - 1.0f};
            p.position += jitter * e.spawnRadius;
        }
        p.velocity = direction * (e.speedMin + (e.speedMax - e.speedMin) * random01());
        // The floor keeps a lifetime positive even when the emitter's limits are zero.
        p.lifetime = std::max(e.lifetimeMin + (e.lifetimeMax - e.lifetimeMin) * random01(), 1e-3f);
        p.emitter = index;
        particles_.push_back(p);
    }
}

// Moves the living first and emits afterwards, so a new particle starts at age 0 exactly at the
// effect's position or jitter.
void ParticleEffect::Update() {
    const float dt = time().deltaTime;
    // At time scale 0 everything holds still, including the check that destroys the object.
    if (dt <= 0.0f) {
        return;
    }
    elapsed_ += dt;
    // The emitter list is public and may have changed size since Play; carry_ is indexed alongside
    // it below.
    if (carry_.size() != emitters.size()) {
        carry_.assign(emitters.size(), 0.0f);
    }

    // Age and move what is alive.
    std::erase_if(particles_, [&](Particle& p) {
        p.age += dt;
        // Emitters replaced while particles live take their particles with them.
        if (p.age >= p.lifetime || static_cast<std::size_t>(p.emitter) >= emitters.size()) {
            return true;
        }
        const Emitter& e = emitters[static_cast<std::size_t>(p.emitter)];
        // Velocity is updated before position, so a particle moves with its new speed in the same
        // step.
        p.velocity += e.gravity * dt;
        // The clamp stops a long step from reversing the motion: drag 3 over 0.5 s would give a
        // factor of -0.5 and gives 0 instead.
        p.velocity *= std::max(0.0f, 1.0f - e.drag * dt);
        p.position += p.velocity * dt;
        return false;
    });

    // Emit at each emitter's rate.
    if (emitting_) {
        bool anyRunning = false;
        for (std::size_t i = 0; i < emitters.size(); ++i) {
            const Emitter& e = emitters[i];
            // A one-shot emitter with duration 0 is past its time on the first step, so it needs a
            // burst to show anything.
            if (e.rate <= 0.0f || (!loop && elapsed_ > e.duration)) {
                continue;
            }
            anyRunning = true;
            // Whole particles are released and the fraction is carried over. At 14 per second and
            // 60 steps per second, each step adds 0.233; the fifth reaches 1.167, releases one and
            // keeps 0.167.
            carry_[i] += e.rate * dt;
            const int count = static_cast<int>(carry_[i]);
            carry_[i] -= static_cast<float>(count);
            emit(e, static_cast<int>(i), count);
        }
        // A one-shot effect of bursts alone stops emitting on its first step, then lives on
        // through its particles.
        if (!loop && !anyRunning) {
            emitting_ = false;
        }
    }

    updateBounds();
    // Comes last because the object may go away here. An effect that was never played counts as
    // finished too.
    if (destroyWhenFinished && !isAlive()) {
        world().Destroy(gameObject());
    }
}

}  // namespace platform
