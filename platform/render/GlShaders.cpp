#include "platform/render/GlShaders.h"

namespace platform::shaders {

// Fog shared by the lit and particle programs: 1 keeps the surface colour, 0 is all fog.
#define KC_FOG_FUNCTION                                                                         \
    "uniform int uFogMode;\n"                                                                   \
    "uniform vec3 uFogColor;\n"                                                                 \
    "uniform float uFogDensity;\n"                                                              \
    "uniform float uFogStart;\n"                                                                \
    "uniform float uFogEnd;\n"                                                                  \
    "float fogFactor(float d) {\n"                                                              \
    "    if (uFogMode == 1) return clamp((uFogEnd - d) / max(uFogEnd - uFogStart, 1e-4), 0.0, " \
    "1.0);\n"                                                                                   \
    "    if (uFogMode == 2) return exp(-uFogDensity * d);\n"                                    \
    "    if (uFogMode == 3) { float x = uFogDensity * d; return exp(-x * x); }\n"               \
    "    return 1.0;\n"                                                                         \
    "}\n"

// Skinning shared by the lit and shadow programs: a skinned mesh's vertex is carried to the
// world by its bones' matrices (four texels each in the frame's palette buffer), blended by
// weight; rigid meshes (uBoneBase < 0) go through uModel.
#define KC_SKIN_FUNCTION                                                                   \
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
    "}\n"

const char* const kLitVertex = "#version 330 core\n" KC_SKIN_FUNCTION R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLightPosition;
void main() {
    vec4 world;
    if (uBoneBase >= 0) {
        mat4 skin = skinMatrix();
        world = skin * vec4(aPosition, 1.0);
        vNormal = mat3(skin) * aNormal;
    } else {
        world = uModel * vec4(aPosition, 1.0);
        vNormal = uNormalMatrix * aNormal;
    }
    vWorldPosition = world.xyz;
    vUv = aUv;
    vColor = aColor;
    vLightPosition = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = "#version 330 core\n" KC_FOG_FUNCTION R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLightPosition;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform bool uUseTexture;
uniform sampler2D uTexture;
uniform bool uUnlit;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform bool uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
out vec4 fragColor;

float sunVisibility(float facing) {
    if (!uShadows) return 1.0;
    vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Surfaces turned from the sun need a larger offset against self-shadowing.
    float bias = mix(0.0025, 0.0006, facing);
    float lit = 0.0;
    for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * 0.5 * uShadowTexel, p.z - bias));
    // Shadows fade out toward the edge of the shadowed area instead of ending on a line.
    vec2 edge = abs(p.xy - 0.5) * 2.0;
    return mix(lit * 0.25, 1.0, smoothstep(0.8, 1.0, max(edge.x, edge.y)));
}

void main() {
    vec4 albedo = uColor * vColor;
    // Textures keep their top row first; mesh coordinates put v = 1 at the top.
    if (uUseTexture) albedo *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    vec3 color = albedo.rgb;
    if (!uUnlit) {
        vec3 n = normalize(vNormal);
        float facing = max(dot(n, -uSunDirection), 0.0);
        // Faces turned from the sun get no sunlight to shadow: the map is not read for them.
        float sunlight = facing > 0.0 ? facing * sunVisibility(facing) : 0.0;
        color = albedo.rgb * (uAmbient + uSunColor * sunlight);
    }
    color += uEmissive;
    float f = fogFactor(length(vWorldPosition - uCameraPosition));
    fragColor = vec4(mix(uFogColor, color, f), albedo.a);
}
)";

const char* const kShadowVertex = "#version 330 core\n" KC_SKIN_FUNCTION R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() {
    mat4 toWorld = uBoneBase >= 0 ? skinMatrix() : uModel;
    gl_Position = uLightViewProjection * toWorld * vec4(aPosition, 1.0);
}
)";

const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    // One triangle that covers the viewport.
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform int uMode;  // 0 gradient, 1 flat colour, 2 panorama texture
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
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
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 color;
    if (uMode == 0) {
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
    } else if (uMode == 1) {
        color = uColor.rgb;
    } else {
        // Longitude around y from +z toward +x; the picture's top row straight up.
        vec2 uv = vec2(atan(dir.x, dir.z) / 6.2831853 + 0.5,
                       0.5 - asin(clamp(dir.y, -1.0, 1.0)) / 3.1415927);
        color = uColor.rgb * texture(uTexture, uv).rgb;
    }
    fragColor = vec4(color, 1.0);
}
)";

const char* const kParticleVertex = R"(#version 330 core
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

const char* const kParticleFragment = "#version 330 core\n" KC_FOG_FUNCTION R"(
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

}  // namespace platform::shaders
