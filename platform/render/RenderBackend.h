#pragma once

// Private to platform/render: what the renderer hands its output device each frame. The
// renderer decides what is drawn (culling, batching, order); a backend only draws it.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"

namespace platform {

class GlContext;

/// One mesh to draw with a material.
struct DrawItem {
    const Mesh* mesh = nullptr;          ///< geometry
    Matrix4 model{1.0f};                 ///< local → world
    const Material* material = nullptr;  ///< look
    /// Skinned meshes: where the mesh's bone matrices start in the pass's `bonePalettes`
    /// (`model` is then unused); −1 for a rigid mesh.
    int paletteOffset = -1;
};

/// The light and fog of a frame.
struct SceneLighting {
    Vector3 sunDirection{0.0f, -1.0f, 0.0f};  ///< direction the sunlight travels (unit)
    Vector3 sunColor{1.0f};                   ///< colour × intensity
    Vector3 ambient{0.4f};                    ///< ambient light
    bool fog = false;                         ///< fog on
    FogMode fogMode = FogMode::Exponential;   ///< how it thickens
    Vector3 fogColor{0.5f};                   ///< colour far objects fade to
    float fogDensity = 0.0f;                  ///< exponential modes
    float fogStart = 0.0f;                    ///< linear mode
    float fogEnd = 1.0f;                      ///< linear mode
    bool shadows = false;                     ///< a shadow map was drawn this frame
    Matrix4 lightViewProjection{1.0f};        ///< world → shadow map clip space
};

/// The sky a camera clears to.
struct SkySetup {
    bool gradient = true;              ///< built-in gradient; otherwise the material's look
    Vector3 top{0.0f};                 ///< gradient straight up
    Vector3 horizon{0.0f};             ///< gradient at the horizon
    Vector3 ground{0.0f};              ///< gradient below the horizon
    Color color = colors::white;       ///< material colour
    const Texture* texture = nullptr;  ///< material panorama, when any
};

/// A corner of a camera-facing particle sprite.
struct ParticleVertex {
    Vector3 position{0.0f};  ///< world position of the corner
    Vector2 corner{0.0f};    ///< (−1..1, −1..1) across the sprite, for its soft edge
    Color color;             ///< colour and opacity
};

/// One camera's drawing.
struct ViewPass {
    RenderTexture* target = nullptr;  ///< null: the screen
    PixelRect viewport;               ///< pixels of the target (the screen: unscaled)
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;  ///< what is cleared first
    Color background;                                        ///< for SolidColor
    Matrix4 viewProjection{1.0f};                            ///< world → clip space
    Matrix4 inverseViewProjection{1.0f};                     ///< clip → world space, for the sky
    Vector3 cameraPosition{0.0f};                            ///< for fog and the sky
    SceneLighting lighting;                                  ///< sun, ambient, fog, shadows
    SkySetup sky;                                            ///< the sky when cleared to it
    const std::vector<Matrix4>* bonePalettes = nullptr;      ///< of the skinned items
    std::vector<DrawItem> opaque;                            ///< any order
    std::vector<DrawItem> transparent;                       ///< back to front
    std::vector<ParticleVertex> alphaParticles;     ///< four corners per sprite, back to front
    std::vector<ParticleVertex> additiveParticles;  ///< four corners per sprite
};

/// The sun's shadow map drawing.
struct ShadowPass {
    Matrix4 lightViewProjection{1.0f};  ///< world → shadow map clip space
    /// The still city's casters. The sun and the city do not move from frame to frame, so a
    /// backend may keep their depth and draw it again only when `cityRevision` changes.
    std::vector<DrawItem> cityCasters;
    std::uint64_t cityRevision = 0;  ///< changes with `cityCasters`
    std::vector<DrawItem> casters;   ///< what else casts shadows
    Bounds castersBounds;            ///< world box around every item of `casters` (empty: none)
    const std::vector<Matrix4>* bonePalettes = nullptr;  ///< of the skinned casters
};

/// An output device: the GL backend, or the null one of headless runs.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    /// Whether anything reaches a GPU.
    virtual bool hasOutput() const = 0;
    /// Starts a frame for a screen of this pixel size, the 3D scene at `resolutionScale` with
    /// `msaaSamples` samples per pixel (0 or 1: one).
    virtual void beginFrame(int screenWidth, int screenHeight, float resolutionScale,
                            int msaaSamples) = 0;
    /// How many bone matrices one frame's palette may hold (skinned meshes past it are not
    /// drawn).
    virtual std::size_t maxBoneMatrices() const = 0;
    /// Draws the shadow map.
    virtual void renderShadows(const ShadowPass& pass) = 0;
    /// Draws one camera.
    virtual void renderView(const ViewPass& pass) = 0;
    /// Finishes the frame: the interface's draw data on top, then shows it.
    virtual void present() = 0;
    /// The last shown frame as RGBA rows from the top; false when there is none.
    virtual bool readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
};

/// The output of headless runs: draws nothing.
std::unique_ptr<RenderBackend> createNullBackend();
/// The OpenGL 3.3 output into `context`'s window; nullptr (logged) when its shaders fail.
std::unique_ptr<RenderBackend> createGlBackend(std::shared_ptr<GlContext> context);

}  // namespace platform
