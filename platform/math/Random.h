#pragma once

#include <cstdint>

#include "platform/math/Math.h"

namespace platform {

/// The run's one seedable pseudo-random source (xoshiro128**), with the conventional engine
/// ranges. Same seed, same sequence, on every platform.
class Random {
  public:
    /// Seeds the generator; the same seed gives the same sequence.
    explicit Random(std::uint64_t seed = 0x6b657374726c);
    /// Restarts the sequence from `seed`.
    void seed(std::uint64_t seed);
    /// Next raw 32-bit value.
    std::uint32_t nextU32();
    /// Uniform in [0, 1] (both ends possible, as the engine's value is).
    float value();
    /// Uniform float in [min, max].
    float Range(float min, float max);
    /// Uniform integer in [min, max) — max excluded; returns min when max ≤ min.
    int Range(int min, int max);
    /// Uniform point inside the unit sphere.
    Vector3 insideUnitSphere();
    /// Uniform point on the unit sphere.
    Vector3 onUnitSphere();
    /// Uniform point inside the unit circle.
    Vector2 insideUnitCircle();

  private:
    std::uint32_t state_[4];
};

}  // namespace platform
