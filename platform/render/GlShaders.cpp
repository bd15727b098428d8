/*
 * Holds the GLSL text of the lit, shadow, sky, particle and interface programs, and the function
 * that completes it. Most sources are bodies without a version line: programSource adds the
 * version and the variant's defines, and the preprocessor tests in the body then pick the code to
 * keep. The fog, skinning and world-position macros are pasted in front of bodies as string
 * literals, so programs share one formula. FOG_MODE and SKY_MODE are compared as numbers, so the
 * defines must give them a value wherever a body tests them.
 */
#include "platform/render/GlShaders.h"

namespace platform::shaders {

// Fog shared by the lit and particle programs: 1 keeps the surface colour, 0 is all fog. The
// formula is chosen when the program is built (FOG_MODE), not branched on per pixel.
#define KC_FOG_FUNCTION                                                             \
    "uniform vec3 uFogColor;\n"                                                     \
    "uniform float uFogDensity;\n"                                                  \
    "uniform float uFogStart;\n"                                                    \
    "uniform float uFogEnd;\n"                                                      \
    "float fogFactor(float d) {\n"                                                  \
    "#if FOG_MODE == 1\n"                                                           \
    "    return clamp((uFogEnd - d) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0);\n" \
    "#elif FOG_MODE == 2\n"                                                         \
    "    return exp(-uFogDensity * d);\n"                                           \
    "#elif FOG_MODE == 3\n"                                                         \
    "    float x = uFogDensity * d;\n"                                              \
    "    return exp(-x * x);\n"                                                     \
    "#else\n"                                                                       \
    "    return 1.0;\n"                                                             \
    "#endif\n"                                                                      \
    "}\n"

// Skinning shared by the lit and shadow programs' SKINNED variants: a vertex is carried to the
// world by its bones' matrices (four texels each in the frame's palette buffer), blended by
// weight. Rigid variants go through uModel and hold none of this.
#define KC_SKIN_FUNCTION                                                                   \
    "#ifdef SKINNED\n"                                                                     \
    "layout(location = 4) in vec4 aBoneIndices;\n"                                         \
    "layout(location = 5) in vec4 aBoneWeights;\n"                                         \
    "uniform samplerBuffer uBonePalette;\n"                                                \
    "uniform int uBoneBase;\n"                                                             \
    "mat4 boneMatrix(float index) {\n"                                                     \
    "    int t = (uBoneBase + int(index + 0.5)) * 4;\n"                                    \
    "    return mat4(texelFetch(uBonePalette, t), texelFetch(uBonePalette, t + 1),\n"      \
    "                texelFetch(uBonePalette, t + 2), texelFetch(uBonePalette, t + 3));\n" \
    "}\n"                                                                                  \
    "mat4 skinMatrix() {\n"                                                                \
    "    mat4 m = aBoneWeights.x * boneMatrix(aBoneIndices.x);\n"                          \
    "    if (aBoneWeights.y > 0.0) m += aBoneWeights.y * boneMatrix(aBoneIndices.y);\n"    \
    "    if (aBoneWeights.z > 0.0) m += aBoneWeights.z * boneMatrix(aBoneIndices.z);\n"    \
    "    if (aBoneWeights.w > 0.0) m += aBoneWeights.w * boneMatrix(aBoneIndices.w);\n"    \
    "    return m;\n"                                                                      \
    "}\n"                                                                                  \
    "#endif\n"

// The lit program's variants (see ShaderVariant.h): SKINNED, TEXTURED, LIT, SHADOWED and
// FOG_MODE. Each leaves out the inputs and outputs it does not use, since the rasteriser sets
// up every varying of every triangle.
#define KC_LIT_NEEDS_WORLD "#if defined(SHADOWED) || FOG_MODE != 0\n#define NEEDS_WORLD\n#endif\n"

// Skinned vertices go straight to the world through their blended bone matrix and do not use
// uModel or uNormalMatrix. Each bone takes four texels: with uBoneBase 10 and index 2, t is 48 and
// texels 48 to 51 are the matrix columns. The first bone is always read and the other three only
// when their weight is above 0. Weights are used as given, so they should add up to 1. NEEDS_WORLD
// must come out the same in both stages, which is why they share its macro.
const char* const kLitVertex = KC_SKIN_FUNCTION KC_LIT_NEEDS_WORLD R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
#ifdef NEEDS_WORLD
out vec3 vWorldPosition;
#endif
#ifdef LIT
out vec3 vNormal;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
out vec4 vColor;
void main() {
#ifdef SKINNED
    mat4 skin = skinMatrix();
    vec4 world = skin * vec4(aPosition, 1.0);
#ifdef LIT
    vNormal = mat3(skin) * aNormal;
#endif
#else
    vec4 world = uModel * vec4(aPosition, 1.0);
#ifdef LIT
    vNormal = uNormalMatrix * aNormal;
#endif
#endif
#ifdef NEEDS_WORLD
    vWorldPosition = world.xyz;
#endif
#ifdef TEXTURED
    vUv = aUv;
#endif
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = KC_FOG_FUNCTION KC_LIT_NEEDS_WORLD R"(
#ifdef NEEDS_WORLD
in vec3 vWorldPosition;
#endif
#ifdef LIT
in vec3 vNormal;
#endif
#ifdef TEXTURED
in vec2 vUv;
#endif
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform sampler2D uTexture;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform mat4 uLightViewProjection;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
out vec4 fragColor;

#ifdef SHADOWED
float sunVisibility(float facing) {
    // The light's projection is affine, so carrying the interpolated world position into it
    // here equals interpolating its result, without four more varyings per triangle.
    vec4 lightPosition = uLightViewProjection * vec4(vWorldPosition, 1.0);
    vec3 p = lightPosition.xyz / lightPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Surfaces turned from the sun need a larger offset against self-shadowing.
    float bias = mix(0.0025, 0.0006, facing);
    // One depth-compared tap: the map's linear filter already blends the four texels around
    // the point, so the edge is soft across one texel.
    float lit = texture(uShadowMap, vec3(p.xy, p.z - bias));
    // Shadows fade out toward the edge of the shadowed area instead of ending on a line.
    vec2 edge = abs(p.xy - 0.5) * 2.0;
    return mix(lit, 1.0, smoothstep(0.8, 1.0, max(edge.x, edge.y)));
}
#endif

void main() {
    vec4 albedo = uColor * vColor;
#ifdef TEXTURED
    // Textures keep their top row first; mesh coordinates put v = 1 at the top.
    albedo *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
#endif
    vec3 color = albedo.rgb;
#ifdef LIT
    vec3 n = normalize(vNormal);
    float facing = max(dot(n, -uSunDirection), 0.0);
#ifdef SHADOWED
    float sunlight = facing > 0.0 ? facing * sunVisibility(facing) : 0.0;
#else
    float sunlight = facing;
#endif
    color = albedo.rgb * (uAmbient + uSunColor * sunlight);
#endif
    color += uEmissive;
#if FOG_MODE != 0
    float f = fogFactor(length(vWorldPosition - uCameraPosition));
    color = mix(uFogColor, color, f);
#endif
    fragColor = vec4(color, albedo.a);
}
)";

// Uses the same skinning code as the lit program, so a posed mesh casts the shadow of the shape
// that is drawn. Only the position is needed, and the uLightViewProjection given here must match
// the one the lit program looks shadows up with.
const char* const kShadowVertex = KC_SKIN_FUNCTION R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() {
#ifdef SKINNED
    mat4 toWorld = skinMatrix();
#else
    mat4 toWorld = uModel;
#endif
    gl_Position = uLightViewProjection * toWorld * vec4(aPosition, 1.0);
}
)";

// Writes no colour; the depth that GL stores for each fragment is the whole result.
const char* const kShadowFragment = R"(
void main() {}
)";

// Needs no vertex buffer, just a draw of three vertices with some vertex array bound, as the core
// profile demands. Ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), a triangle that contains the
// whole -1..1 square. Depth comes out as 1.0, the far plane, so a GL_LESS test against a buffer
// cleared to 1.0 would reject it.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle that covers the viewport.
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view ray is the difference of the pixel's unprojected far and near points, so no camera
// position is needed. Below the horizon the ground colour is reached in full at dir.y = -0.25. The
// four noise octaves add up to less than 0.9375, and cover rises between 0.48 and 0.72 of that
// sum. The 0.08 keeps the deck's division finite at the horizon. In a panorama, +z maps to u =
// 0.5, +x to 0.75 and straight up to v = 0, the row stored first; the clamp keeps rounding from
// pushing asin out of its domain.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
// SKY_MODE 0: the gradient with sun and clouds, 1: a flat colour, 2: a panorama texture.
#if SKY_MODE == 0
// Value noise and four octaves of it: soft, tileless cloud shapes without a texture.
float hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x),
               mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
float clouds(vec2 p) {
    float sum = 0.0;
    float amplitude = 0.5;
    for (int octave = 0; octave < 4; ++octave) {
        sum += amplitude * noise(p);
        p = p * 2.03 + vec2(17.0, 9.0);
        amplitude *= 0.5;
    }
    return sum;
}
#endif
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 color;
#if SKY_MODE == 0
    {
        float up = dir.y;
        color = up >= 0.0 ? mix(uHorizon, uTop, pow(up, 0.6))
                          : mix(uHorizon, uGround, clamp(-up * 4.0, 0.0, 1.0));
        float sun = max(dot(dir, -uSunDirection), 0.0);
        // A disc with a soft rim, then a wide glow around it.
        color += uSunColor * (smoothstep(0.99955, 0.9998, sun) * 1.6 + pow(sun, 12.0) * 0.15);
        if (up > 0.0) {
            // A cloud deck seen through the view ray, thinning toward the horizon where the
            // deck's distance would turn the noise to grain.
            vec2 deck = dir.xz / (up + 0.08) * 1.4;
            float cover = smoothstep(0.48, 0.72, clouds(deck));
            float fade = smoothstep(0.02, 0.25, up);
            vec3 lit = mix(vec3(0.78, 0.80, 0.84), vec3(1.0), pow(sun, 4.0));
            color = mix(color, lit * mix(vec3(1.0), uSunColor, 0.15), cover * fade * 0.85);
        }
    }
#elif SKY_MODE == 1
    color = uColor.rgb;
#else
    {
        // Longitude around y from +z toward +x; the picture's top row straight up.
        vec2 uv = vec2(atan(dir.x, dir.z) / 6.2831853 + 0.5,
                       0.5 - asin(clamp(dir.y, -1.0, 1.0)) / 3.1415927);
        color = uColor.rgb * texture(uTexture, uv).rgb;
    }
#endif
    fragColor = vec4(color, 1.0);
}
)";

// Positions arrive in world space, so there is no model matrix and the sprite's corners must
// already be spread out in the vertex data. aCorner is passed on only to shape the sprite in the
// fragment stage.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorldPosition;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vWorldPosition = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Makes a round, soft sprite out of aCorner, whose length is the distance from the centre. Halfway
// out, at r = 0.5, the falloff is 0.25 × 2 = 0.5, and from r = 1 on it is 0, so those pixels are
// discarded. The defines must set FOG_MODE. uAdditive only chooses how fog acts on the colour; the
// matching blend state is the caller's to set. Fading added light to black works because black
// adds nothing, whereas fog colour would brighten the scene once per sprite.
const char* const kParticleFragment = KC_FOG_FUNCTION R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorldPosition;
uniform vec3 uCameraPosition;
uniform bool uAdditive;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float edge = clamp(1.0 - r, 0.0, 1.0);
    float alpha = vColor.a * edge * edge * (3.0 - 2.0 * edge);
    if (alpha <= 0.003) discard;
    float f = fogFactor(length(vWorldPosition - uCameraPosition));
    // Added light fades out in fog; blended sprites take the fog colour.
    vec3 color = uAdditive ? vColor.rgb * f : mix(uFogColor, vColor.rgb, f);
    fragColor = vec4(color, alpha);
}
)";

// Carries its own version line, so it goes to GlProgram::build as it is; programSource would put a
// second one in front. The positions are flat, with z = 0, and uProjection alone maps them to clip
// space.
const char* const kImGuiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// The texture is multiplied by the vertex colour, so a white texel gives plain coloured shapes.
// Unlike the lit program it does not flip v, as interface coordinates already have v = 0 at the
// top.
const char* const kImGuiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

#undef KC_FOG_FUNCTION
#undef KC_SKIN_FUNCTION
#undef KC_LIT_NEEDS_WORLD

// The version line must come before any other code, and the defines before the body that tests
// them. Each define needs its own line ending, the last one too: the lit bodies begin directly
// with a # directive, which would otherwise run into it. An empty string suits bodies that test
// nothing, such as the sky's vertex stage. The result is a temporary string, so a caller that
// takes c_str() must use it within the same expression or store the string.
std::string programSource(const std::string& defines, const char* body) {
    return "#version 330 core\n" + defines + body;
}

}  // namespace platform::shaders
