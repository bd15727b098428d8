#pragma once

namespace platform {

/// A colour with straight (not premultiplied) alpha, each channel nominally in [0, 1].
struct Color {
    float r = 1.0f;  ///< red
    float g = 1.0f;  ///< green
    float b = 1.0f;  ///< blue
    float a = 1.0f;  ///< alpha: 1 opaque, 0 invisible

    /// Channel-wise product (tinting).
    friend Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    /// Exact equality of every channel.
    friend bool operator==(const Color&, const Color&) = default;
};

/// Channel-wise interpolation from `x` to `y` with t clamped to [0, 1].
inline Color lerpColor(const Color& x, const Color& y, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

/// Named colours.
namespace colors {
inline constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color gray{0.5f, 0.5f, 0.5f, 1.0f};
}  // namespace colors

}  // namespace platform
