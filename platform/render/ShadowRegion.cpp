/*
 * Projects the eight corners of a world box into shadow-map texels and returns the clipped
 * rectangle around them.
 */
#include "platform/render/ShadowRegion.h"

#include <algorithm>
#include <cmath>

namespace platform {

TexelRect shadowTexels(const Bounds& world, const Matrix4& lightViewProjection, int mapSize) {
    if (world.empty()) {
        return {};
    }
    float lowX = 1e30f;
    float lowY = 1e30f;
    float highX = -1e30f;
    float highY = -1e30f;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the corner number pick max over min: corner 5 takes max x, min y and max z.
        const Vector3 p{(corner & 1) ? world.max.x : world.min.x,
                        (corner & 2) ? world.max.y : world.min.y,
                        (corner & 4) ? world.max.z : world.min.z};
        const Vector4 clip = lightViewProjection * Vector4(p, 1.0f);
        const float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(mapSize);
        const float y = (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(mapSize);
        lowX = std::min(lowX, x);
        lowY = std::min(lowY, y);
        highX = std::max(highX, x);
        highY = std::max(highY, y);
    }
    const auto texel = [mapSize](float v, int grow) {
        // Clamping before the cast keeps huge values within int. The slack of one texel lets a box
        // off the map come out empty: a high edge at -50 becomes -1, then 0 after growing, equal
        // to the low edge.
        const float clamped = std::clamp(v, -1.0f, static_cast<float>(mapSize) + 1.0f);
        return std::clamp(
            static_cast<int>(grow < 0 ? std::floor(clamped) : std::ceil(clamped)) + grow, 0,
            mapSize);
    };
    TexelRect rect{texel(lowX, -1), texel(lowY, -1), texel(highX, 1), texel(highY, 1)};
    return rect.empty() ? TexelRect{} : rect;
}

}  // namespace platform
