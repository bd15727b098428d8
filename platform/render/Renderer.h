#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Services.h"
#include "platform/math/Math.h"
#include "platform/render/CullingGrid.h"
#include "platform/render/QualityPresets.h"
#include "platform/render/RenderSettings.h"

namespace platform {

class Camera;
class DynamicBatcher;
class Light;
class MeshRenderer;
class ParticleEffect;
class RenderBackend;
class SkinnedMeshRenderer;
class World;
class Frustum;
struct DrawItem;
struct ShadowPass;
struct StaticBatch;
struct ViewPass;

/// What the last frame drew, for benchmarks, tests and the developer overlay. Counted the
/// same with and without a GPU, so headless runs report what a window run would draw.
struct RenderStats {
    int drawCalls = 0;         ///< meshes, batches, sky and particle draws, shadow pass included
    int shadowDrawCalls = 0;   ///< of which casters in the shadow map, its kept city part too
    int triangles = 0;         ///< triangles submitted, shadow pass included
    int camerasRendered = 0;   ///< cameras that drew
    int visibleRenderers = 0;  ///< unbatched renderers drawn, over all cameras
    int culledRenderers = 0;   ///< unbatched renderers skipped as out of view or too far
    int refiledRenderers = 0;  ///< unbatched renderers looked at again for having moved
    int visibleBatches = 0;    ///< static batches drawn, over all cameras
    int particles = 0;         ///< particles drawn, over all cameras
};

/// The 3D renderer of a world: draws every enabled camera in the render phase (cameras with
/// a target texture first, then by depth), applies the quality preset and the render
/// settings, merges static renderers after each scene load, and in the present phase draws
/// the interface's Dear ImGui draw data over the scene and shows the frame. Without a
/// window it draws nothing and runs the same culling and counting only when `stats` is read.
class Renderer : public Service {
  public:
    /// Creates the renderer of `world` (GL output when the world has a window, none
    /// otherwise), registers its frame hooks and picks up renderers, cameras, lights and
    /// effects already enabled.
    static Renderer& install(World& world);

    /// Use `install`.
    explicit Renderer(World& world);
    ~Renderer() override;

    /// Fog, sky and default light; change freely.
    RenderSettings settings;

    /// Whether frames reach a GPU (false headless).
    bool hasOutput() const;
    /// Whether at least one frame has been drawn and shown.
    bool frameRendered() const { return frameRendered_; }
    /// Counts of the last frame. Headless they are taken when first read after a frame,
    /// from the scene as it stands then: a run that never reads them never culls.
    const RenderStats& stats();
    /// The quality level in use, 0..2 (`Screen::qualityLevel` as of the last frame).
    int qualityLevel() const { return qualityLevel_; }
    /// The quality preset in use (cheap parts).
    const QualityPreset& quality() const { return qualityPreset(qualityLevel_); }
    /// The resolution scale in use (changes only with expensive changes applied).
    float resolutionScale() const { return resolutionScale_; }

    /// Merges every enabled static renderer into batches now (also done after each scene
    /// load); earlier batches are dropped first.
    void combineStaticBatches();
    /// Number of static batches.
    int staticBatchCount() const;
    /// Whether `camera` would draw `renderer` (layer, frustum and draw distance), as the
    /// culling of a frame decides.
    bool isVisible(const Camera& camera, const MeshRenderer& renderer) const;

    /// Writes the last shown frame (scene and interface) to `path` as PNG; false with a
    /// log line headless, before the first frame or when the file cannot be written.
    bool captureScreenshot(const std::string& path);
    /// Writes the frame being built to `path` once it is shown (this frame when called
    /// before its present phase, as the input script's verbs are); failures are logged.
    void requestScreenshot(std::string path);

    // Registration by the components (OnEnable / OnDisable).
    void add(MeshRenderer& renderer);
    void remove(MeshRenderer& renderer);
    /// A registered renderer's transform moved: it is refiled before the next pass.
    void noteMoved(MeshRenderer& renderer);
    void add(SkinnedMeshRenderer& renderer);
    void remove(SkinnedMeshRenderer& renderer);
    /// A bone of a registered skinned renderer moved: it is refiled before the next pass.
    void noteMoved(SkinnedMeshRenderer& renderer);
    void add(Camera& camera);
    void remove(Camera& camera);
    void add(Light& light);
    void remove(Light& light);
    void add(ParticleEffect& effect);
    void remove(ParticleEffect& effect);

  private:
    struct ViewSetup;
    template <class T>
    static void addTo(std::vector<T*>& list, T& item);
    template <class T>
    static void removeFrom(std::vector<T*>& list, T& item);
    // Lists of renderers to refile: each renderer keeps its place in its list, so it can leave
    // in constant time.
    template <class R>
    static void enlist(std::vector<R*>& due, R& renderer);
    template <class R>
    static void delist(std::vector<R*>& due, R& renderer);
    void render();
    void drawFrame();
    void present();
    void applyQuality();
    void refreshBatches();
    void fileBatches();
    void syncCullingGrid();
    void refile(MeshRenderer& renderer);
    void dropDue(MeshRenderer& renderer);
    void sweepMeshChanges();
    void syncSkinnedGrid();
    void refile(SkinnedMeshRenderer& renderer);
    void dropDue(SkinnedMeshRenderer& renderer);
    ViewSetup viewSetup(const Camera& camera) const;
    Vector3 sunDirectionNow() const;
    void renderShadows(const Camera& mainCamera);
    void renderCamera(const Camera& camera);
    void buildParticles(const Camera& camera, const ViewSetup& view, ViewPass& pass);
    bool canDraw(SkinnedMeshRenderer& renderer);
    int paletteOffset(SkinnedMeshRenderer& renderer);
    void addSkinnedCasters(const Frustum& frustum, const Bounds& reach, ShadowPass& pass);
    void addSkinnedToView(const Camera& camera, const ViewSetup& view, const Bounds& reach,
                          ViewPass& pass, std::vector<std::pair<float, DrawItem>>& blended);

    World& world_;
    std::unique_ptr<RenderBackend> backend_;
    std::vector<MeshRenderer*> renderers_;
    // Per slot of `renderers_`, whether it is drawn on its own (not in a static batch): the
    // passes skip the thousands of batched ones without touching them.
    std::vector<std::uint8_t> drawnAlone_;
    // Where the renderers drawn on their own and the static batches lie, so each pass visits
    // only the ground its volume covers. Renderers are refiled only when their transform told
    // them it moved (or they came, or their batch went); batches when they are made.
    CullingGrid rendererGrid_;
    CullingGrid batchGrid_;
    int filedAlone_ = 0;  // renderers drawn on their own filed in the grid
    // Renderers to refile before the next pass; those without bounds (no mesh yet) stay in
    // it, looked at each frame until they have some.
    std::vector<MeshRenderer*> due_;
    // A mesh may be replaced or edited without its renderer moving: a few renderers a frame
    // are checked for that, in turn, from here.
    std::size_t meshSweep_ = 0;
    std::vector<SkinnedMeshRenderer*> skinned_;
    // Where the drawable skinned renderers lie, by their bones' spheres, refiled when a bone
    // moves; those that cannot be drawn yet wait in their list of renderers to refile.
    CullingGrid skinnedGrid_;
    int filedSkinned_ = 0;
    std::vector<SkinnedMeshRenderer*> skinnedDue_;
    std::size_t skinnedSweep_ = 0;
    // The bone palettes of this frame's skinned renderers, each placed once for every pass.
    std::vector<Matrix4> bonePalettes_;
    std::uint64_t frameNumber_ = 0;  // frames drawn, to tell this frame's palettes apart
    bool paletteFullLogged_ = false;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<ParticleEffect*> effects_;
    std::vector<std::unique_ptr<StaticBatch>> batches_;
    std::vector<std::string> pendingScreenshots_;
    std::unique_ptr<ViewPass> viewPass_;      // reused every camera, keeping its capacity
    std::unique_ptr<ShadowPass> shadowPass_;  // reused every frame
    // Small moving meshes merged per look, one merger for the cameras and one for the shadow
    // pass; their meshes are kept from frame to frame.
    std::unique_ptr<DynamicBatcher> viewBatcher_;
    std::unique_ptr<DynamicBatcher> shadowBatcher_;
    Matrix4 lightViewProjection_{1.0f};  // of this frame's shadow map
    // The city part of the shadow map is gathered again only when the shadow box or the
    // batches change; `batchRevision_` counts batch changes.
    std::uint64_t batchRevision_ = 0;
    std::uint64_t cityBatchRevision_ = 0;
    bool cityCastersGathered_ = false;
    // The static batches drawn into the shadow map last, and the ones chosen this frame.
    std::vector<std::uint32_t> shadowBatchesDrawn_;
    std::vector<std::uint32_t> shadowBatchesNow_;
    bool shadowsDrawn_ = false;
    bool countsDue_ = false;  // headless: a frame passed whose culling nobody has asked for
    RenderStats stats_;
    int qualityLevel_ = 2;
    float resolutionScale_ = 1.0f;
    bool presentHooked_ = false;
    bool frameRendered_ = false;
};

}  // namespace platform
