#pragma once

// Private to platform/render: which parts of the lit program a draw needs. A software
// rasteriser runs both sides of every branch, uniform or not, so each combination is its own
// compiled program instead of one program branching on uniforms.

#include <string>

#include "platform/render/RenderSettings.h"

namespace platform {

struct Material;

/// The parts of one lit-program variant.
struct LitVariant {
    bool skinned = false;   ///< bent by bones from the frame's palette, not `uModel`
    bool textured = false;  ///< the material's texture multiplied in
    bool lit = true;        ///< sun and ambient light (false: the material's unlit look)
    bool shadowed = false;  ///< the sun's light read through the shadow map (lit only)
    int fogMode = 0;        ///< `fogCode`: 0 none, 1 linear, 2 exponential, 3 squared

    /// A dense number 0 .. kCount − 1, one per combination.
    int index() const;
    /// The `#define` lines that select these parts in the shader sources.
    std::string defines() const;

    static constexpr int kCount = 2 * 2 * 2 * 2 * 4;

    friend bool operator==(const LitVariant&, const LitVariant&) = default;
};

/// The fog formula's number in the shaders (0 when fog is off).
int fogCode(bool fog, FogMode mode);

/// The variant that draws `material`: `hasTexture` when its texture reached the GPU,
/// `skinned` for a mesh bent by bones, `shadows` when this frame has a shadow map.
LitVariant litVariantFor(const Material& material, bool hasTexture, bool skinned, bool shadows,
                         int fogMode);

}  // namespace platform
