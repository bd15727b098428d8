/*
 * Produces all random values from four 32-bit words of state. Seeding fills those words from one
 * 64-bit number, and nextU32 advances them and returns one draw. The float, integer and vector
 * methods are built on that draw, so the order of calls decides what each caller gets, and one
 * extra call shifts everything after it. The sphere and circle methods retry until a point fits,
 * so they use a varying number of draws.
 */
#include "platform/math/Random.h"

#include <cmath>

namespace platform {
namespace {

// k must stay within 1 to 31, because shifting a 32-bit value by 32 is undefined; the callers pass
// 7 and 11.
std::uint32_t rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

Random::Random(std::uint64_t s) {
    seed(s);
}

void Random::seed(std::uint64_t s) {
    // Spread the seed over the whole state so that nearby seeds give unrelated sequences.
    const std::uint64_t a = splitMix(s);
    // The first call advanced s, so b differs from a. The state therefore can't be all zero, from
    // which nextU32 would return zero forever.
    const std::uint64_t b = splitMix(s);
    state_[0] = static_cast<std::uint32_t>(a);
    state_[1] = static_cast<std::uint32_t>(a >> 32);
    state_[2] = static_cast<std::uint32_t>(b);
    state_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::nextU32() {
    const std::uint32_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 11);
    return result;
}

float Random::value() {
    // 24 bits map exactly onto floats in [0, 1] with both ends reachable.
    return static_cast<float>(nextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    // An empty range returns without a draw, so the sequence does not advance.
    if (max <= min) {
        return min;
    }
    // Widened to 64 bits first, since max - min can exceed an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift keeps the result unbiased enough for game use without a division loop.
    const std::uint64_t scaled = (static_cast<std::uint64_t>(nextU32()) * span) >> 32;
    // For Range(3, 7) the span is 4; a draw of 0x80000000 scales to 2 and gives 5.
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(scaled));
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        // Braces evaluate left to right, which fixes the order of the three draws and keeps
        // sequences repeatable.
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        const Vector3 p = insideUnitSphere();
        const float len = glm::length(p);
        // Very short vectors are drawn again, so the division never magnifies rounding error or
        // divides by zero.
        if (len > 1e-3f) {
            return p / len;
        }
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

}  // namespace platform
