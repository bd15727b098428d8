#pragma once

// Private to platform/render: the GLSL 3.30 core sources of the renderer's programs.

namespace platform::shaders {

/// Lit (or unlit) meshes with sun, ambient, emissive, texture, fog and shadow map.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
/// Depth only, from the sun, for the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// The sky behind everything: gradient, flat colour or panorama texture.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// Soft round camera-facing particle sprites.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
/// Dear ImGui's textured, coloured 2D triangles.
extern const char* const kImGuiVertex;
extern const char* const kImGuiFragment;

}  // namespace platform::shaders
