#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/Color.h"

namespace platform {

/// One stream of particles of an effect. Directions are around the effect's forward axis;
/// gravity is in world axes.
struct Emitter {
    int burst = 0;                     ///< particles released at once when the effect plays
    float rate = 0.0f;                 ///< particles per second while it emits
    float duration = 0.0f;             ///< seconds it emits at `rate` (for ever when looping)
    float lifetimeMin = 0.5f;          ///< shortest particle life in seconds
    float lifetimeMax = 1.0f;          ///< longest particle life in seconds
    float speedMin = 0.0f;             ///< slowest start speed in m/s
    float speedMax = 1.0f;             ///< fastest start speed in m/s
    float spreadAngle = 180.0f;        ///< half-angle of the cone they leave in (180: all around)
    float spawnRadius = 0.0f;          ///< start within this many metres of the effect
    Vector3 gravity{0.0f};             ///< acceleration in m/s² (rising smoke: positive y)
    float drag = 0.0f;                 ///< fraction of speed lost per second
    float sizeStart = 0.2f;            ///< diameter in metres at birth
    float sizeEnd = 0.2f;              ///< diameter in metres at death
    Color colorStart = colors::white;  ///< colour at birth
    Color colorEnd = colors::clear;    ///< colour at death
    bool additive = false;             ///< adds light (flames, sparks) instead of covering (smoke)
    float stretch = 0.0f;              ///< drawn stretched along this many seconds of motion
};

/// One live particle, in world space.
struct Particle {
    Vector3 position{0.0f};  ///< where it is
    Vector3 velocity{0.0f};  ///< m/s
    float age = 0.0f;        ///< seconds lived
    float lifetime = 1.0f;   ///< seconds it lives
    int emitter = 0;         ///< index of the emitter that released it
};

/// A visual effect with a lifetime: plays when its object becomes active (so pooled copies
/// replay on reuse), simulates on game time (it freezes at time scale 0) and is drawn as
/// camera-facing soft sprites. A one-shot effect ends when its last particle dies; a looping
/// one emits until `Stop`.
class ParticleEffect : public Behaviour {
  public:
    ParticleEffect() = default;
    /// The world's look named `look` (see ParticleLooks), its speeds and sizes times `scale`,
    /// taken when the effect wakes.
    explicit ParticleEffect(std::string look, float scale = 1.0f);
    /// An effect of the given emitters.
    explicit ParticleEffect(std::vector<Emitter> emitters, bool loop = false);

    std::vector<Emitter> emitters;     ///< the streams of particles
    bool loop = false;                 ///< emits until Stop instead of for `duration`
    bool playOnEnable = true;          ///< starts over each time it becomes enabled
    bool destroyWhenFinished = false;  ///< destroys its object once nothing is left to show

    /// Starts over: bursts now, then rate emission.
    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Whether it is still emitting.
    bool isEmitting() const { return emitting_; }
    /// Whether anything is left to show (emitting or particles alive).
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    /// The live particles.
    const std::vector<Particle>& particles() const { return particles_; }
    /// World bounds of the live particles with their size (empty when none).
    const Bounds& bounds() const { return bounds_; }

    /// The look named at construction (empty for one built of emitters).
    const std::string& look() const { return look_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    friend class Renderer;
    void emit(const Emitter& emitter, int index, int count);
    void updateBounds();
    float random01();

    std::string look_;
    float lookScale_ = 1.0f;
    std::vector<Particle> particles_;
    std::vector<float> carry_;  // fractional particles owed per emitter
    float elapsed_ = 0.0f;
    bool emitting_ = false;
    std::uint32_t rng_ = 0;
    Bounds bounds_;
    int renderSlot_ = -1;  // position in the renderer's list while registered
};

}  // namespace platform
