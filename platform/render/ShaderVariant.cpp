/*
 * Turns what a draw needs into a program variant: litVariantFor picks the parts, index packs them
 * into a number and defines writes them as preprocessor lines, both clamping the fog mode alike.
 */
#include "platform/render/ShaderVariant.h"

#include <algorithm>

#include "platform/render/Material.h"

namespace platform {

int LitVariant::index() const {
    const int fog = std::clamp(fogMode, 0, 3);
    // Skinned and lit with fog 2 gives 1 + 4 + 32 = 37; everything on with fog 3 gives 63, which
    // is kCount - 1.
    return (skinned ? 1 : 0) | (textured ? 2 : 0) | (lit ? 4 : 0) | (shadowed ? 8 : 0) | (fog << 4);
}

std::string LitVariant::defines() const {
    std::string out;
    if (skinned) {
        out += "#define SKINNED\n";
    }
    if (textured) {
        out += "#define TEXTURED\n";
    }
    if (lit) {
        out += "#define LIT\n";
    }
    if (shadowed) {
        out += "#define SHADOWED\n";
    }
    out += "#define FOG_MODE " + std::to_string(std::clamp(fogMode, 0, 3)) + "\n";
    return out;
}

int fogCode(bool fog, FogMode mode) {
    if (!fog) {
        return 0;
    }
    switch (mode) {
        case FogMode::Linear:
            return 1;
        case FogMode::Exponential:
            return 2;
        case FogMode::ExponentialSquared:
            return 3;
    }
    return 0;
}

LitVariant litVariantFor(const Material& material, bool hasTexture, bool skinned, bool shadows,
                         int fogMode) {
    LitVariant v;
    v.skinned = skinned;
    v.textured = hasTexture;
    v.lit = !material.unlit;
    // Unlit materials drop shadows, so they keep one variant with or without a shadow map.
    v.shadowed = v.lit && shadows;
    v.fogMode = fogMode;
    return v;
}

}  // namespace platform
