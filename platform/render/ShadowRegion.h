#pragma once

// Private to platform/render: where in the shadow map a box of the world lands.

#include "platform/math/Math.h"
#include "platform/render/Bounds.h"

namespace platform {

/// Texels [x0, x1) × [y0, y1) of a square shadow map; empty when nothing is covered.
struct TexelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x0 >= x1 || y0 >= y1; }
    friend bool operator==(const TexelRect&, const TexelRect&) = default;
};

/// The texels of a `mapSize`² shadow map that `world` can cover through `lightViewProjection`
/// (an orthographic light), grown by one texel for the map's filter and clipped to the map.
TexelRect shadowTexels(const Bounds& world, const Matrix4& lightViewProjection, int mapSize);

}  // namespace platform
