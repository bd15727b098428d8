/*
 * Simulates particles on the CPU in world space, from emission to death. Awake turns a named look
 * into emitters, Play resets the state and releases the bursts, and Update then ages, moves and
 * emits each frame. Both end by refreshing the bounds. Particles refer to their emitter by index,
 * so edits to the emitter list also affect particles already alive.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/ParticleLooks.h"
#include "platform/render/Renderer.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

ParticleEffect::ParticleEffect(std::string look, float scale)
    : look_(std::move(look)), lookScale_(scale) {}

ParticleEffect::ParticleEffect(std::vector<Emitter> emitters, bool loop)
    : emitters(std::move(emitters)), loop(loop) {}

// A named look replaces whatever emitters and loop value were set before waking; an unknown name
// leaves no emitters.
void ParticleEffect::Awake() {
    if (!look_.empty()) {
        ParticleLook given = ParticleLooks::install(world()).make(look_, lookScale_);
        emitters = std::move(given.emitters);
        loop = given.loop;
    }
}

void ParticleEffect::Play() {
    particles_.clear();
    carry_.assign(emitters.size(), 0.0f);
    elapsed_ = 0.0f;
    emitting_ = true;
    // Zero means not seeded yet, so a replay continues the sequence instead of repeating it. The
    // final `| 1u` matters because xorshift never leaves a state of zero.
    if (rng_ == 0) {
        // A fixed seed per effect keeps runs repeatable without touching the game's random
        // source, whose sequence the game's own rules depend on.
        rng_ = static_cast<std::uint32_t>(GetInstanceID() * 2654435761u) | 1u;
    }
    for (std::size_t i = 0; i < emitters.size(); ++i) {
        emit(emitters[i], static_cast<int>(i), emitters[i].burst);
    }
    updateBounds();
}

void ParticleEffect::updateBounds() {
    bounds_ = {};
    for (const Particle& p : particles_) {
        const Emitter& e = emitters[static_cast<std::size_t>(p.emitter)];
        // Half the larger size plus the stretch length: sizes 0.2 and 0.6 at 4 m/s with stretch
        // 0.05 give 0.3 + 0.2 = 0.5 m.
        const float r =
            std::max(e.sizeStart, e.sizeEnd) * 0.5f + glm::length(p.velocity) * e.stretch;
        bounds_.Encapsulate(p.position - Vector3(r));
        bounds_.Encapsulate(p.position + Vector3(r));
    }
}

void ParticleEffect::Stop() {
    emitting_ = false;
}

void ParticleEffect::OnEnable() {
    if (playOnEnable) {
        Play();
    }
    if (auto* renderer = world().services().find<Renderer>()) {
        renderer->add(*this);
    }
}

void ParticleEffect::OnDisable() {
    if (auto* renderer = world().services().find<Renderer>()) {
        renderer->remove(*this);
    }
}

float ParticleEffect::random01() {
    // xorshift32: small, fast and good enough for scattering sprites.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // Keeps the top 24 bits, which a float holds exactly, so the result can reach 0 but never 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEffect::emit(const Emitter& e, int index, int count) {
    const Transform& t = transform();
    const Vector3 origin = t.position();
    const Quaternion rotation = t.rotation();
    // The cosine is the lowest z a direction can have: 0 degrees gives 1 (straight ahead), 90
    // gives 0 (a half sphere) and 180 gives -1 (all around).
    const float cosSpread = std::cos(glm::radians(std::clamp(e.spreadAngle, 0.0f, 180.0f)));
    for (int n = 0; n < count; ++n) {
        // A direction uniform over the spherical cap around forward (z).
        const float z = 1.0f - random01() * (1.0f - cosSpread);
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const float phi = 2.0f * kPi * random01();
        const Vector3 local{ring * std::cos(phi), ring * std::sin(phi), z};
        const Vector3 direction = rotation * local;
        Particle p;
        p.position = origin;
        if (e.spawnRadius > 0.0f) {
            const Vector3 jitter{random01() * 2.0f - 1.0f, random01() * 2.0f - 1.0f,
                                 random01() * 2.0f - 1.0f};
            p.position += jitter * e.spawnRadius;
        }
        p.velocity = direction * (e.speedMin + (e.speedMax - e.speedMin) * random01());
        // The floor keeps the lifetime above zero even when both limits are 0.
        p.lifetime = std::max(e.lifetimeMin + (e.lifetimeMax - e.lifetimeMin) * random01(), 1e-3f);
        p.emitter = index;
        particles_.push_back(p);
    }
}

void ParticleEffect::Update() {
    const float dt = time().deltaTime;
    if (dt <= 0.0f) {
        return;
    }
    elapsed_ += dt;
    // The emitter list is public and may change size after Play; without this, carry_ would be
    // indexed out of range below. Fractions owed so far are dropped.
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
        p.velocity += e.gravity * dt;
        // Drag 2 over 0.1 s keeps 0.8 of the velocity. The clamp stops a long frame from reversing
        // the motion.
        p.velocity *= std::max(0.0f, 1.0f - e.drag * dt);
        p.position += p.velocity * dt;
        return false;
    });

    // Emit at each emitter's rate.
    if (emitting_) {
        bool anyRunning = false;
        for (std::size_t i = 0; i < emitters.size(); ++i) {
            const Emitter& e = emitters[i];
            if (e.rate <= 0.0f || (!loop && elapsed_ > e.duration)) {
                continue;
            }
            anyRunning = true;
            // Carries the fraction over so that low rates still emit: 30 per second at 0.05 s owes
            // 1.5, releasing 1 and keeping 0.5, and the next frame reaches 2.0 and releases 2.
            carry_[i] += e.rate * dt;
            const int count = static_cast<int>(carry_[i]);
            carry_[i] -= static_cast<float>(count);
            emit(e, static_cast<int>(i), count);
        }
        // An effect with bursts only has no running emitter, so it stops emitting on its first
        // step while its particles live on.
        if (!loop && !anyRunning) {
            emitting_ = false;
        }
    }

    updateBounds();
    if (destroyWhenFinished && !isAlive()) {
        world().Destroy(gameObject());
    }
}

}  // namespace platform
