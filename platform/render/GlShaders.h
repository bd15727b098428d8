#pragma once

// Private to platform/render: the GLSL 3.30 core sources of the renderer's programs. The
// lit, shadow, sky and particle sources come without their `#version` line: they are built
// once per variant with `programSource`, which puts the variant's `#define`s after it.

#include <string>

namespace platform::shaders {

/// A complete shader source: the version line, `defines`, then `body`.
std::string programSource(const std::string& defines, const char* body);

/// Lit (or unlit) meshes with sun, ambient, emissive, texture, fog and shadow map; variants
/// by `LitVariant::defines`.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
/// Depth only, from the sun, for the shadow map; SKINNED or rigid.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// The sky behind everything: SKY_MODE 0 gradient, 1 flat colour, 2 panorama texture.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// Soft round camera-facing particle sprites; fog by FOG_MODE.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
/// Dear ImGui's textured, coloured 2D triangles.
extern const char* const kImGuiVertex;
extern const char* const kImGuiFragment;

}  // namespace platform::shaders
