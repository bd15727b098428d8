#pragma once

#include <memory>

#include "platform/math/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"

namespace platform {

/// How fog thickens with distance from the camera.
enum class FogMode {
    Linear,              ///< from none at `fogStartDistance` to full at `fogEndDistance`
    Exponential,         ///< 1 − e^(−density·d)
    ExponentialSquared,  ///< 1 − e^(−(density·d)²)
};

/// Scene-wide look the game may change at any time: fog, sky and the light that no `Light`
/// component gives. Read by the renderer every frame.
struct RenderSettings {
    bool fog = false;                           ///< distance fog on or off
    FogMode fogMode = FogMode::Exponential;     ///< how it thickens
    Color fogColor{0.10f, 0.22f, 0.30f, 1.0f};  ///< colour far objects fade to
    float fogDensity = 0.06f;                   ///< for the exponential modes, per metre
    float fogStartDistance = 0.0f;              ///< linear mode: metres where fog begins
    float fogEndDistance = 300.0f;              ///< linear mode: metres where it is full

    /// The sky when a camera clears to it: null for the built-in gradient; otherwise the
    /// material's colour, times its texture read as a panorama (longitude, latitude).
    std::shared_ptr<Material> skybox;
    Color skyTopColor{0.23f, 0.45f, 0.82f, 1.0f};      ///< gradient straight up
    Color skyHorizonColor{0.72f, 0.82f, 0.93f, 1.0f};  ///< gradient at the horizon
    Color skyGroundColor{0.36f, 0.36f, 0.38f, 1.0f};   ///< gradient below the horizon

    Color ambientLight{0.42f, 0.44f, 0.48f, 1.0f};  ///< light reaching every surface
    /// The sun when no enabled `Light` exists: the direction its light travels, its colour
    /// and strength.
    Vector3 sunDirection = Euler(50.0f, 30.0f, 0.0f) * vec3::forward;
    Color sunColor{1.0f, 0.96f, 0.88f, 1.0f};
    float sunIntensity = 0.75f;
};

}  // namespace platform
