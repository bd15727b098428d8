/*
 * Collects a world's drawable components and turns them into shadow and view passes for a render
 * backend once a frame. Components register into lists and remember their slot. Those drawn on
 * their own are also filed in culling grids by that slot, while static ones are merged into
 * batches with a grid of their own. A frame first brings the grids up to date, then draws the
 * sun's shadow map, then the cameras, which share its result. Without GPU output the same culling
 * runs later, when somebody asks for the statistics. Slots, grid values and batch indices refer to
 * one another, so code that reorders a list must update the others in the same step.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DynamicBatch.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Screen.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/Window.h"

namespace platform {
namespace {

// Static renderers merge per square cell of this many metres, so culling still works.
constexpr float kBatchCellSize = 200.0f;
// Cells of the culling grids: about a street block, a few times a car, so a camera looking
// down a street visits the blocks along it and a shadow box a handful of cells.
constexpr float kRendererCellSize = 32.0f;
// The sun's shadows cover this many metres ahead of the main camera.
constexpr float kShadowDistance = 80.0f;
// Shadow map resolution, for snapping the shadow box to whole texels.
constexpr float kShadowMapSize = 2048.0f;
// Renderers looked at each frame for a replaced or edited mesh: a whole city's take a few
// seconds, and those that move are refiled at once anyway.
constexpr std::size_t kMeshChecksPerFrame = 64;

Vector3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// The range test comes before the shift because shifting a 32-bit value by a negative amount or by
// 32 and more is undefined. With mask 5 (binary 101), layers 0 and 2 pass and layer 1 fails;
// layers -1 and 32 fail whatever the mask.
bool onLayer(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask & (1u << static_cast<unsigned>(layer))) != 0;
}

// Metres from `point` to the nearest point of `box` (0 inside it).
float distanceToBox(const Vector3& point, const Bounds& box) {
    // Clamping moves the point onto the box along each axis separately. For a box from -1 to 2 on
    // x and a point at x = 5 that is level with it, the clamped point is at x = 2 and the distance
    // is 3.
    return glm::length(glm::clamp(point, box.min, box.max) - point);
}

// Whether a batch of things drawn only near a camera at `eye` is near enough (its nearest
// point within its draw distance); batches without such a limit always are.
bool withinDrawDistance(const StaticBatch& batch, const Vector3& eye, const Bounds& bounds) {
    return batch.drawDistance <= 0.0f || distanceToBox(eye, bounds) <= batch.drawDistance;
}

// The comparison is exact, without a tolerance: refile uses it to leave the grid alone when a
// renderer was reported but its box came out identical.
bool sameBounds(const Bounds& a, const Bounds& b) {
    return a.min == b.min && a.max == b.max;
}

// Four corners of a camera-facing sprite (or a streak along its motion).
void addSprite(std::vector<ParticleVertex>& out, const Vector3& center, const Vector3& right,
               const Vector3& up, const Color& color) {
    // The corners run around the quad from lower left, and a sprite takes exactly four consecutive
    // entries. Depth sorting therefore has to happen on whole sprites before they are expanded
    // here.
    out.push_back({center - right - up, {-1.0f, -1.0f}, color});
    out.push_back({center + right - up, {1.0f, -1.0f}, color});
    out.push_back({center + right + up, {1.0f, 1.0f}, color});
    out.push_back({center - right + up, {-1.0f, 1.0f}, color});
}

}  // namespace

// The camera-dependent part of one view: matrices and the volume to cull against.
struct Renderer::ViewSetup {
    Matrix4 viewProjection;
    Frustum frustum;
    Vector3 position;
    Vector3 forward;
};

// Installing twice on one world keeps the first renderer. Components that were already enabled
// have to be picked up by the scan below, and inactive ones are left out of it. The hooks capture
// the renderer by reference, so it must stay in the world's services for as long as they can run.
Renderer& Renderer::install(World& world) {
    if (auto* existing = world.services().find<Renderer>()) {
        Log::Warning("Renderer::install: this world already has a renderer; kept it");
        return *existing;
    }
    auto& renderer = world.services().emplace<Renderer>(world);
    world.addHook(FramePhase::Render, [&renderer] { renderer.render(); });
    world.onSceneLoaded([&renderer](const SceneInfo&) { renderer.combineStaticBatches(); });
    for (const auto& object : world.objects()) {
        for (const auto& component : object->components()) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (!behaviour || !behaviour->isActiveAndEnabled()) {
                continue;
            }
            if (auto* r = dynamic_cast<MeshRenderer*>(behaviour)) {
                renderer.add(*r);
            } else if (auto* k = dynamic_cast<SkinnedMeshRenderer*>(behaviour)) {
                renderer.add(*k);
            } else if (auto* c = dynamic_cast<Camera*>(behaviour)) {
                renderer.add(*c);
            } else if (auto* l = dynamic_cast<Light*>(behaviour)) {
                renderer.add(*l);
            } else if (auto* e = dynamic_cast<ParticleEffect*>(behaviour)) {
                renderer.add(*e);
            }
        }
    }
    return renderer;
}

Renderer::Renderer(World& world)
    : world_(world),
      rendererGrid_(kRendererCellSize),
      batchGrid_(kBatchCellSize * 2.0f),  // a batch reaches past its cell by its members' size
      skinnedGrid_(kRendererCellSize),
      viewPass_(std::make_unique<ViewPass>()),
      shadowPass_(std::make_unique<ShadowPass>()),
      viewBatcher_(std::make_unique<DynamicBatcher>(true)),
      shadowBatcher_(std::make_unique<DynamicBatcher>(false)) {
    if (auto* window = world.services().find<Window>(); window && window->context()) {
        backend_ = createGlBackend(window->context());
        if (!backend_) {
            Log::Error("Renderer: OpenGL output could not start; drawing nothing");
        }
    } else {
        Log::Info("Renderer: no window, so frames are culled and counted but not drawn");
    }
    // Covers both a missing window and a GL backend that failed to start. The other methods use
    // backend_ without a null check, so it must be set by the end of the constructor.
    if (!backend_) {
        backend_ = createNullBackend();
    }
}

Renderer::~Renderer() {
    // Components that outlive the renderer must not point into its lists.
    for (MeshRenderer* r : renderers_) {
        r->renderSlot_ = -1;
        r->gridHandle_ = -1;
        r->dueSlot_ = -1;
        r->renderer_ = nullptr;
        r->gridWatch_.watch(nullptr);
    }
    // A disabled renderer leaves renderers_ but keeps its batch index, so the loop above does not
    // reach it. Going through the batch members clears those indices too; a member whose component
    // is gone yields null and is skipped.
    for (const auto& batch : batches_) {
        for (const auto& member : batch->members) {
            if (MeshRenderer* r = member.renderer.get()) {
                r->batch_ = -1;
            }
        }
    }
    for (SkinnedMeshRenderer* k : skinned_) {
        k->renderSlot_ = -1;
        k->gridHandle_ = -1;
        k->dueSlot_ = -1;
        k->renderer_ = nullptr;
        k->watchBones(false);
    }
    for (Camera* c : cameras_) {
        c->renderSlot_ = -1;
    }
    for (Light* l : lights_) {
        l->renderSlot_ = -1;
    }
    for (ParticleEffect* e : effects_) {
        e->renderSlot_ = -1;
    }
}

bool Renderer::hasOutput() const {
    return backend_->hasOutput();
}

int Renderer::staticBatchCount() const {
    return static_cast<int>(batches_.size());
}

// Registration ----------------------------------------------------------------------------

// Each registered component knows its place in its list, so removal is a swap with the last.
template <class T>
void Renderer::addTo(std::vector<T*>& list, T& item) {
    // The slot is trusted only if the list really holds this item there, which makes a second add
    // harmless. A slot of -1 becomes a huge unsigned number, but the sign test is evaluated first.
    const auto slot = static_cast<std::size_t>(item.renderSlot_);
    if (item.renderSlot_ >= 0 && slot < list.size() && list[slot] == &item) {
        return;
    }
    item.renderSlot_ = static_cast<int>(list.size());
    list.push_back(&item);
}

template <class T>
void Renderer::removeFrom(std::vector<T*>& list, T& item) {
    // An item that is not in the list leaves everything untouched, and its slot is not reset.
    // Callers compare the slot before and after to learn whether a removal took place.
    const auto slot = static_cast<std::size_t>(item.renderSlot_);
    if (item.renderSlot_ < 0 || slot >= list.size() || list[slot] != &item) {
        return;
    }
    // Removing A from [A, B, C] gives [C, B] with C now in slot 0. If the item is itself the last,
    // these lines assign it to itself, so its slot may only be set to -1 after the pop.
    list[slot] = list.back();
    list[slot]->renderSlot_ = static_cast<int>(slot);
    list.pop_back();
    item.renderSlot_ = -1;
}

// Registration does not file the renderer in the grid; noteMoved queues it and the next
// syncCullingGrid does the work. A renderer that belongs to a batch marks that batch dirty, so
// that refreshBatches handles it before the next drawing.
void Renderer::add(MeshRenderer& renderer) {
    addTo(renderers_, renderer);
    // drawnAlone_ runs parallel to renderers_, one flag per slot. The resize must follow addTo so
    // that the new slot exists before it is written; on a repeated add the size stays the same.
    drawnAlone_.resize(renderers_.size());
    drawnAlone_[static_cast<std::size_t>(renderer.renderSlot_)] = renderer.isBatched() ? 0 : 1;
    renderer.renderer_ = this;
    renderer.gridWatch_.owner = &renderer;
    renderer.gridWatch_.watch(&renderer.transform());
    noteMoved(renderer);
    if (renderer.batch_ >= 0 && static_cast<std::size_t>(renderer.batch_) < batches_.size()) {
        batches_[static_cast<std::size_t>(renderer.batch_)]->dirty = true;
    }
}

void Renderer::remove(MeshRenderer& renderer) {
    // Saved first because removeFrom resets the slot to -1, and the old number is still needed to
    // repair drawnAlone_ and the grid.
    const int slot = renderer.renderSlot_;
    removeFrom(renderers_, renderer);
    if (slot >= 0 && renderer.renderSlot_ < 0) {
        dropDue(renderer);
        renderer.gridWatch_.watch(nullptr);
        renderer.renderer_ = nullptr;
        // Mirrors the list: the last renderer took the freed slot.
        drawnAlone_[static_cast<std::size_t>(slot)] = drawnAlone_.back();
        drawnAlone_.pop_back();
        if (renderer.gridHandle_ >= 0) {
            rendererGrid_.erase(renderer.gridHandle_);
            renderer.gridHandle_ = -1;
            --filedAlone_;
        }
        // Grid entries carry slot numbers, so the renderer swapped into the freed slot needs its
        // entry renumbered, or a query would hand back the wrong renderer. If the removed one was
        // last, slot equals the new size and nothing moved.
        if (static_cast<std::size_t>(slot) < renderers_.size()) {
            if (MeshRenderer* moved = renderers_[static_cast<std::size_t>(slot)];
                moved->gridHandle_ >= 0) {
                rendererGrid_.setValue(moved->gridHandle_, static_cast<std::uint32_t>(slot));
            }
        }
    }
    // The batch index is kept on purpose of the code path in add: enabling the renderer again
    // finds the same batch and marks it dirty once more.
    if (renderer.batch_ >= 0 && static_cast<std::size_t>(renderer.batch_) < batches_.size()) {
        batches_[static_cast<std::size_t>(renderer.batch_)]->dirty = true;
    }
}

void Renderer::add(SkinnedMeshRenderer& renderer) {
    addTo(skinned_, renderer);
    // Bone watching is switched on only when the renderer is new to this object, so a repeated add
    // merely queues it for refiling again.
    if (renderer.renderer_ != this) {
        renderer.renderer_ = this;
        renderer.watchBones(true);
    }
    noteMoved(renderer);
}

void Renderer::remove(SkinnedMeshRenderer& renderer) {
    const int slot = renderer.renderSlot_;
    removeFrom(skinned_, renderer);
    // Either it had no slot or the list did not hold it, so there is no grid entry or watch of
    // this renderer to undo.
    if (slot < 0 || renderer.renderSlot_ >= 0) {
        return;
    }
    dropDue(renderer);
    renderer.watchBones(false);
    renderer.renderer_ = nullptr;
    if (renderer.gridHandle_ >= 0) {
        skinnedGrid_.erase(renderer.gridHandle_);
        renderer.gridHandle_ = -1;
        --filedSkinned_;
    }
    // The last of the list took the freed slot.
    if (static_cast<std::size_t>(slot) < skinned_.size()) {
        if (SkinnedMeshRenderer* moved = skinned_[static_cast<std::size_t>(slot)];
            moved->gridHandle_ >= 0) {
            skinnedGrid_.setValue(moved->gridHandle_, static_cast<std::uint32_t>(slot));
        }
    }
}
void Renderer::add(Camera& camera) {
    addTo(cameras_, camera);
}
void Renderer::remove(Camera& camera) {
    removeFrom(cameras_, camera);
}
// The light in slot 0 acts as the sun. Because removal swaps in the last entry, taking A out of
// [A, B, C] makes C the sun, not B.
void Renderer::add(Light& light) {
    addTo(lights_, light);
}
void Renderer::remove(Light& light) {
    removeFrom(lights_, light);
}
void Renderer::add(ParticleEffect& effect) {
    addTo(effects_, effect);
}
void Renderer::remove(ParticleEffect& effect) {
    removeFrom(effects_, effect);
}

// Static batching -------------------------------------------------------------------------

void Renderer::combineStaticBatches() {
    // The old indices are cleared while the old batches still exist to name their members. A
    // renderer that is not merged again would otherwise keep an index into the new list.
    for (const auto& batch : batches_) {
        for (const auto& member : batch->members) {
            if (MeshRenderer* r = member.renderer.get()) {
                r->batch_ = -1;
            }
        }
    }
    batches_ = buildStaticBatches(renderers_, kBatchCellSize);
    int merged = 0;
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        for (const auto& member : batches_[i]->members) {
            member.renderer->batch_ = static_cast<int>(i);
            ++merged;
        }
    }
    // A renderer is drawn either through a batch or through its own grid entry. Those now merged
    // leave the grid so they are not drawn twice, and the rest are queued so that the next sync
    // files them.
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        MeshRenderer& r = *renderers_[i];
        drawnAlone_[i] = r.isBatched() ? 0 : 1;
        if (r.isBatched() && r.gridHandle_ >= 0) {
            rendererGrid_.erase(r.gridHandle_);
            r.gridHandle_ = -1;
            --filedAlone_;
        } else if (!r.isBatched()) {
            noteMoved(r);  // it may have left a batch
        }
    }
    fileBatches();
    // The stored city casters point at meshes owned by the batches just replaced. Raising the
    // revision makes renderShadows gather them again before they are handed out.
    ++batchRevision_;
    if (merged > 0) {
        Log::Info("Renderer: merged " + std::to_string(merged) + " static renderers into " +
                  std::to_string(batches_.size()) + " batches");
    }
}

// The grid value is the batch's index in batches_, so the grid has to be rebuilt whenever that
// list is replaced. Batches with empty bounds are not filed and so cannot be found by a query.
void Renderer::fileBatches() {
    batchGrid_.clear();
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        if (!batches_[i]->bounds.empty()) {
            batchGrid_.insert(batches_[i]->bounds, static_cast<std::uint32_t>(i));
        }
    }
}

void Renderer::refreshBatches() {
    // Each refresh raises batchRevision_, which makes the next shadow pass gather the city casters
    // again and tell the backend that the depth it kept is out of date.
    for (const auto& batch : batches_) {
        if (batch->dirty) {
            batch->refresh();
            ++batchRevision_;
        }
    }
}

// Quality ---------------------------------------------------------------------------------

void Renderer::applyQuality() {
    auto* screen = world_.services().find<Screen>();
    if (!screen) {
        return;
    }
    // The level is read each frame, but the resolution scale waits for the flag, which is consumed
    // here. Going from level 2 to 0 without it cuts the draw distance to 150 m at once and leaves
    // the scale at 1.0. A level of 5 counts as 2.
    qualityLevel_ = std::clamp(screen->qualityLevel, 0, 2);
    if (screen->applyExpensiveChanges) {
        resolutionScale_ = qualityPreset(qualityLevel_).resolutionScale;
        screen->applyExpensiveChanges = false;
    }
}

// Culling ---------------------------------------------------------------------------------

Renderer::ViewSetup Renderer::viewSetup(const Camera& camera) const {
    // Perspective cameras stop at the quality preset's draw distance; orthographic map
    // cameras always show their whole range.
    const float far = camera.orthographic ? camera.farClipPlane
                                          : std::min(camera.farClipPlane, quality().drawDistance);
    // A world point goes through the camera matrix first and the projection second, hence this
    // order. At level 0 a perspective far plane of 1000 m is cut to 150 m, while one of 100 m
    // stays. The culling frustum comes from the same matrix, so culling and drawing agree on the
    // range.
    const Matrix4 vp = camera.projectionMatrix(far) * camera.worldToCameraMatrix();
    return {vp, Frustum(vp), camera.transform().position(), camera.forward()};
}

// Tests layer and frustum only: an object hidden behind another still counts as visible. The
// bounds are computed now rather than read from the grid, so the answer does not wait for the next
// sync.
bool Renderer::isVisible(const Camera& camera, const MeshRenderer& renderer) const {
    if (!renderer.mesh || !onLayer(camera.cullingMask, renderer.gameObject().layer())) {
        return false;
    }
    return viewSetup(camera).frustum.intersects(renderer.bounds());
}

template <class R>
void Renderer::enlist(std::vector<R*>& due, R& renderer) {
    // dueSlot_ doubles as the mark of membership, so a renderer that moves several times between
    // frames is listed and refiled once.
    if (renderer.dueSlot_ < 0) {
        renderer.dueSlot_ = static_cast<int>(due.size());
        due.push_back(&renderer);
    }
}

template <class R>
void Renderer::delist(std::vector<R*>& due, R& renderer) {
    const int slot = renderer.dueSlot_;
    if (slot < 0) {
        return;
    }
    // The same swap with the last entry as in removeFrom. The renderer's own slot is cleared at
    // the end because it may be the entry that was swapped.
    due[static_cast<std::size_t>(slot)] = due.back();
    due[static_cast<std::size_t>(slot)]->dueSlot_ = slot;
    due.pop_back();
    renderer.dueSlot_ = -1;
}

// Only queues the renderer. Its bounds are worked out in the next sync, after however many moves
// happen before then.
void Renderer::noteMoved(MeshRenderer& renderer) {
    enlist(due_, renderer);
}

void Renderer::dropDue(MeshRenderer& renderer) {
    delist(due_, renderer);
}

// Brings the grid of renderers drawn on their own up to date: only the renderers told of a
// move since the last frame (or new, or out of a batch, or with another mesh) are looked at,
// so a still city costs nothing here.
void Renderer::syncCullingGrid() {
    syncSkinnedGrid();
    // Runs before the loop over due_ because it adds to that list; a changed mesh it finds is
    // refiled in this same frame.
    sweepMeshChanges();
    // Compacts the list in place: kept never passes the read position, so no unread entry is
    // overwritten. Given [A, B, C] where only B has empty bounds and is drawn alone, the list
    // becomes [B] with B in slot 0, to be tried again next frame. A batched renderer is dropped,
    // as it needs no grid entry.
    std::size_t kept = 0;
    for (MeshRenderer* r : due_) {
        refile(*r);
        const bool waits =
            r->gridHandle_ < 0 && drawnAlone_[static_cast<std::size_t>(r->renderSlot_)];
        r->dueSlot_ = waits ? static_cast<int>(kept) : -1;
        if (waits) {
            due_[kept++] = r;
        }
    }
    due_.resize(kept);
}

void Renderer::refile(MeshRenderer& r) {
    // Empty bounds mean "not in the grid", and a batched renderer is given them deliberately. The
    // four outcomes are erase, insert, move, or nothing when the box is unchanged. filedAlone_
    // must follow each insert and erase, since the culled count is derived from it.
    const auto slot = static_cast<std::size_t>(r.renderSlot_);
    const Bounds bounds = drawnAlone_[slot] ? r.bounds() : Bounds{};
    // Records what the bounds were computed from, so that sweepMeshChanges can notice a swapped or
    // edited mesh, neither of which moves the transform.
    r.filedMesh_ = r.mesh.get();
    r.filedVersion_ = r.mesh ? r.mesh->version() : 0;
    if (bounds.empty()) {
        if (r.gridHandle_ >= 0) {
            rendererGrid_.erase(r.gridHandle_);
            r.gridHandle_ = -1;
            --filedAlone_;
        }
    } else if (r.gridHandle_ < 0) {
        r.gridHandle_ = rendererGrid_.insert(bounds, static_cast<std::uint32_t>(slot));
        ++filedAlone_;
    } else if (!sameBounds(bounds, rendererGrid_.bounds(r.gridHandle_))) {
        rendererGrid_.move(r.gridHandle_, bounds);
    }
    ++stats_.refiledRenderers;
}

void Renderer::sweepMeshChanges() {
    // A round-robin check that carries on where the last frame stopped. With 6400 renderers a full
    // round takes 100 frames; with fewer than 64 the minimum keeps a renderer from being checked
    // twice in one frame.
    const std::size_t count = std::min(kMeshChecksPerFrame, renderers_.size());
    for (std::size_t n = 0; n < count; ++n) {
        // Tested inside the loop because the list may have shrunk since the last frame as well as
        // because the sweep reached its end.
        if (meshSweep_ >= renderers_.size()) {
            meshSweep_ = 0;
        }
        const std::size_t slot = meshSweep_++;
        MeshRenderer& r = *renderers_[slot];
        if (drawnAlone_[slot] && r.gridHandle_ >= 0 &&
            (r.mesh.get() != r.filedMesh_ || r.mesh->version() != r.filedVersion_)) {
            noteMoved(r);
        }
    }
}

void Renderer::noteMoved(SkinnedMeshRenderer& renderer) {
    enlist(skinnedDue_, renderer);
}

void Renderer::dropDue(SkinnedMeshRenderer& renderer) {
    delist(skinnedDue_, renderer);
}

// The skinned renderers whose bones moved (or that are new, rebound or given another mesh)
// are refiled; those that cannot be drawn stay listed until they can.
void Renderer::syncSkinnedGrid() {
    // The same rolling check as for rigid meshes, 16 at a time: with 40 skinned renderers, the
    // third frame finishes the round and starts over with the first eight.
    for (std::size_t n = 0, count = std::min<std::size_t>(16, skinned_.size()); n < count; ++n) {
        if (skinnedSweep_ >= skinned_.size()) {
            skinnedSweep_ = 0;
        }
        SkinnedMeshRenderer& r = *skinned_[skinnedSweep_++];
        if (r.gridHandle_ >= 0 &&
            (r.mesh.get() != r.filedMesh_ || r.mesh->version() != r.filedVersion_)) {
            noteMoved(r);
        }
    }
    std::size_t kept = 0;
    for (SkinnedMeshRenderer* r : skinnedDue_) {
        refile(*r);
        r->dueSlot_ = r->gridHandle_ < 0 ? static_cast<int>(kept) : -1;
        if (r->gridHandle_ < 0) {
            skinnedDue_[kept++] = r;
        }
    }
    skinnedDue_.resize(kept);
}

void Renderer::refile(SkinnedMeshRenderer& r) {
    // Bounds are asked for only if canDraw agrees. A renderer that loses its material is thus
    // taken out of the grid when refiled, then retried each frame from the due list until it can
    // be filed.
    const Bounds bounds = canDraw(r) ? r.bounds() : Bounds{};
    r.filedMesh_ = r.mesh.get();
    r.filedVersion_ = r.mesh ? r.mesh->version() : 0;
    if (bounds.empty()) {
        if (r.gridHandle_ >= 0) {
            skinnedGrid_.erase(r.gridHandle_);
            r.gridHandle_ = -1;
            --filedSkinned_;
        }
    } else if (r.gridHandle_ < 0) {
        r.gridHandle_ = skinnedGrid_.insert(bounds, static_cast<std::uint32_t>(r.renderSlot_));
        ++filedSkinned_;
    } else {
        skinnedGrid_.move(r.gridHandle_, bounds);
    }
    ++stats_.refiledRenderers;
}

// Frame -----------------------------------------------------------------------------------

void Renderer::render() {
    if (!presentHooked_) {
        // Hooked on the first frame, so it runs after every present hook installed before
        // the run (the interface finishing its ImGui frame among them) and shows the frame last.
        world_.addHook(FramePhase::Present, [this] { present(); });
        presentHooked_ = true;
    }
    // The preset must be current before drawFrame reads it for shadows and draw distance, and
    // dirty batches must be refreshed before their meshes go into a pass. Both steps also run
    // without output, so a later call to stats() finds them done.
    applyQuality();
    refreshBatches();
    if (!backend_->hasOutput()) {
        // Nothing is drawn, so the culling waits until someone reads the counts.
        countsDue_ = true;
        return;
    }
    drawFrame();
}

// Without GPU output the first call after a frame does the whole culling here, and further calls
// reuse the result. The counts then describe the world at the moment of the call. The returned
// reference shows new numbers once another frame is drawn.
const RenderStats& Renderer::stats() {
    if (countsDue_) {
        countsDue_ = false;
        drawFrame();
    }
    return stats_;
}

void Renderer::drawFrame() {
    // Reset before the sync, because refiling already counts into stats_. The sync in turn must
    // precede the queries, which rely on the slots and boxes in the grids.
    stats_ = {};
    syncCullingGrid();
    // Raising the frame number invalidates the palette offsets the skinned renderers remember. It
    // belongs together with clearing bonePalettes_, since an old offset would point into an
    // emptied list.
    ++frameNumber_;
    bonePalettes_.clear();

    int screenWidth = 1280;
    int screenHeight = 720;
    int msaaSamples = 0;
    if (const auto* screen = world_.services().find<Screen>()) {
        // A width or height of 0 or less is raised to 1, so the backend is not asked for an empty
        // frame. Without a Screen service the size is 1280 by 720.
        screenWidth = std::max(screen->width, 1);
        screenHeight = std::max(screen->height, 1);
        msaaSamples = screen->msaaSamples;
    }
    backend_->beginFrame(screenWidth, screenHeight, resolutionScale_, msaaSamples);

    // Sorts a copy, because cameras_ must keep its order for the slots the cameras remember. A
    // mini-map camera of depth 5 with a target texture is drawn before a screen camera of depth 0;
    // equal depths keep their list order.
    std::vector<Camera*> order = cameras_;
    std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) {
        // Cameras drawing into textures go first, so the screen shows this frame's pictures.
        const bool aTexture = a->targetTexture != nullptr;
        const bool bTexture = b->targetTexture != nullptr;
        if (aTexture != bTexture) {
            return aTexture;
        }
        return a->depth < b->depth;
    });

    // Cleared each frame so that the cameras do not sample an old map when shadows are skipped.
    // The map is fitted to the main camera, which must be perspective and draw to the screen, but
    // the other cameras use the same map. With no light registered, the settings' sun casts
    // shadows too.
    shadowsDrawn_ = false;
    const Light* sun = lights_.empty() ? nullptr : lights_.front();
    const bool sunShadows = sun ? sun->shadows : true;
    if (quality().shadows && sunShadows) {
        if (const Camera* main = Camera::main(world_);
            main && !main->orthographic && !main->targetTexture) {
            renderShadows(*main);
        }
    }
    for (Camera* camera : order) {
        renderCamera(*camera);
    }
}

void Renderer::renderShadows(const Camera& mainCamera) {
    // This direction fixes both the rotation and the eye of the light. Within about 8 degrees of
    // vertical it would be nearly parallel to the up vector, so the rotation is then built with
    // forward as its up hint.
    const Vector3 sunDirection = sunDirectionNow();
    const Transform& t = mainCamera.transform();
    // The box centre lies 32 m ahead and the box reaches 40 m to each side. Along the view axis
    // that covers at least from 8 m behind the camera to 72 m ahead, give or take the snapping.
    Vector3 center = t.position() + t.forward() * (kShadowDistance * 0.4f);
    const float half = kShadowDistance * 0.5f;

    // Light space looks along the sunlight; snapping the box to whole shadow-map texels keeps
    // shadow edges from crawling as the camera moves. Its depth snaps to whole metres, so a
    // camera at rest leaves the box, and the kept city part of the map, as they are.
    const Quaternion lightRotation =
        LookRotation(sunDirection, std::abs(sunDirection.y) > 0.99f ? vec3::forward : vec3::up);
    const Matrix4 lightToWorld = glm::mat4_cast(lightRotation);
    // The matrix is a pure rotation, so its transpose is its inverse.
    const Matrix4 worldToLight = glm::transpose(lightToWorld);
    // A texel is 80 / 2048, or about 0.039 m. A local x of 10.03 is 256.77 texels, which is
    // floored to 256 and gives 10.0, so camera moves smaller than a texel usually leave the box in
    // place.
    const float texel = (2.0f * half) / kShadowMapSize;
    Vector3 local = Vector3(worldToLight * Vector4(center, 1.0f));
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    local.z = std::floor(local.z);
    center = Vector3(lightToWorld * Vector4(local, 1.0f));

    const float depthRange = 400.0f;
    // The eye sits 200 m towards the sun from the centre, which puts the centre in the middle of
    // the 400 m depth range. Casters standing between the sun and the visible area are thereby
    // included.
    const Vector3 eye = center - sunDirection * (depthRange * 0.5f);
    const Matrix4 view = glm::inverse(glm::translate(Matrix4(1.0f), eye) * lightToWorld);
    const Matrix4 projection = glm::orthoLH_NO(-half, half, -half, half, 0.0f, depthRange);
    const Matrix4 lightViewProjection = projection * view;
    const Frustum frustum(lightViewProjection);
    const Bounds reach = volumeBox(lightViewProjection);

    // Batches of small props cast only while the camera is near enough to draw them, so the
    // city's casters are gathered again when that choice changes too.
    std::vector<std::uint32_t>& chosen = shadowBatchesNow_;
    // The list is a member reused from frame to frame, and it still holds older indices after the
    // swap below.
    chosen.clear();
    batchGrid_.query(frustum, reach, [&](std::uint32_t index, const Bounds& bounds) {
        const StaticBatch& batch = *batches_[index];
        if (!batch.shadowMesh->triangles.empty() &&
            withinDrawDistance(batch, t.position(), bounds)) {
            chosen.push_back(index);
        }
    });
    ShadowPass& pass = *shadowPass_;
    // The matrices are compared exactly, which works because the snapping above reproduces the
    // same values for a camera at rest. The list of batches is compared in order, so the same
    // batches in another order would merely be gathered again.
    if (!cityCastersGathered_ || lightViewProjection != pass.lightViewProjection ||
        batchRevision_ != cityBatchRevision_ || chosen != shadowBatchesDrawn_) {
        pass.cityCasters.clear();
        for (const std::uint32_t index : chosen) {
            const StaticBatch& batch = *batches_[index];
            pass.cityCasters.push_back(
                {batch.shadowMesh.get(), Matrix4(1.0f), batch.material.get()});
        }
        // Done after the loop, which still reads chosen. The swap keeps this frame's choice for
        // the next comparison without copying it.
        shadowBatchesDrawn_.swap(chosen);
        ++pass.cityRevision;
        cityBatchRevision_ = batchRevision_;
        cityCastersGathered_ = true;
    }
    // Stored after the comparison above, which needs the matrix of the previous shadow pass.
    pass.lightViewProjection = lightViewProjection;
    pass.casters.clear();
    pass.castersBounds = {};
    shadowBatcher_->begin();
    rendererGrid_.query(frustum, reach, [&](std::uint32_t slot, const Bounds& bounds) {
        const MeshRenderer* r = renderers_[slot];
        // Layers play no part here, as the map serves cameras with different culling masks.
        // Transparent materials cast nothing.
        if (!r->castShadows || !r->mesh || !r->material || r->material->transparent()) {
            return;
        }
        // The box has to grow before the batcher is tried: a caster it accepts is not pushed here,
        // yet must still lie inside castersBounds.
        pass.castersBounds.Encapsulate(bounds);
        const Matrix4& model = r->transform().localToWorldMatrix();
        if (!shadowBatcher_->add(*r->mesh, *r->material, model)) {
            pass.casters.push_back({r->mesh.get(), model, r->material.get()});
        }
    });
    // Casters taken by the batcher reach the pass only through this call, so it has to come before
    // the items are counted and handed to the backend.
    shadowBatcher_->finish(pass.casters);
    addSkinnedCasters(frustum, reach, pass);
    pass.bonePalettes = &bonePalettes_;
    // The city casters are counted every frame, even when the backend is free to reuse the depth
    // it kept. The numbers describe what the pass contains.
    for (const auto* list : {&pass.cityCasters, &pass.casters}) {
        for (const DrawItem& item : *list) {
            stats_.triangles += item.mesh->triangleCount();
        }
    }
    stats_.shadowDrawCalls = static_cast<int>(pass.cityCasters.size() + pass.casters.size());
    stats_.drawCalls += stats_.shadowDrawCalls;
    backend_->renderShadows(pass);
    shadowsDrawn_ = true;
    lightViewProjection_ = lightViewProjection;
}

Vector3 Renderer::sunDirectionNow() const {
    // The first registered light overrides the settings. A settings direction that normalises to
    // zero is replaced by straight down, so the callers receive a usable direction.
    if (!lights_.empty()) {
        return Normalized(lights_.front()->transform().forward());
    }
    const Vector3 d = Normalized(settings.sunDirection);
    return d == vec3::zero ? vec3::down : d;
}

void Renderer::renderCamera(const Camera& camera) {
    const ViewSetup view = viewSetup(camera);
    // One pass object serves the cameras in turn, which lets the lists keep their memory. Each
    // field must be set or cleared here, or it would carry over from the camera drawn before.
    ViewPass& pass = *viewPass_;
    pass.target = camera.targetTexture.get();
    pass.viewport = camera.pixelRect();
    pass.clearFlags = camera.clearFlags;
    pass.background = camera.backgroundColor;
    pass.viewProjection = view.viewProjection;
    pass.inverseViewProjection = glm::inverse(view.viewProjection);
    pass.cameraPosition = view.position;
    pass.opaque.clear();
    pass.transparent.clear();
    pass.alphaParticles.clear();
    pass.additiveParticles.clear();

    // Light, fog and sky.
    SceneLighting& light = pass.lighting;
    light.sunDirection = sunDirectionNow();
    if (!lights_.empty()) {
        light.sunColor = rgb(lights_.front()->color) * lights_.front()->intensity;
    } else {
        light.sunColor = rgb(settings.sunColor) * settings.sunIntensity;
    }
    light.ambient = rgb(settings.ambientLight);
    light.fog = settings.fog;
    light.fogMode = settings.fogMode;
    light.fogColor = rgb(settings.fogColor);
    light.fogDensity = settings.fogDensity;
    light.fogStart = settings.fogStartDistance;
    light.fogEnd = settings.fogEndDistance;
    light.shadows = shadowsDrawn_;
    light.lightViewProjection = lightViewProjection_;
    SkySetup& sky = pass.sky;
    sky.gradient = settings.skybox == nullptr;
    sky.top = rgb(settings.skyTopColor);
    sky.horizon = rgb(settings.skyHorizonColor);
    sky.ground = rgb(settings.skyGroundColor);
    sky.color = settings.skybox ? settings.skybox->color : colors::white;
    sky.texture = settings.skybox ? settings.skybox->mainTexture.get() : nullptr;
    if (camera.clearFlags == CameraClearFlags::Skybox) {
        ++stats_.drawCalls;
    }

    // Static batches, then the renderers drawn one by one.
    const Bounds reach = volumeBox(view.viewProjection);
    std::vector<std::pair<float, const StaticBatch*>> cityBatches;
    batchGrid_.query(view.frustum, reach, [&](std::uint32_t index, const Bounds& bounds) {
        const StaticBatch& batch = *batches_[index];
        // Unlike a single renderer, a batch has one layer for all it contains, so the camera's
        // mask accepts or rejects it as a whole.
        if (batch.mesh->triangles.empty() || !onLayer(camera.cullingMask, batch.layer)) {
            return;
        }
        // Map cameras show their whole range, small props included.
        if (camera.orthographic || withinDrawDistance(batch, view.position, bounds)) {
            // Measured to the nearest point of the box, not its centre, so a large batch the
            // camera stands in sorts first with distance 0.
            cityBatches.emplace_back(distanceToBox(view.position, bounds), &batch);
            ++stats_.visibleBatches;
        }
    });
    std::vector<std::pair<float, DrawItem>> blended;
    int drawn = 0;
    viewBatcher_->begin();
    rendererGrid_.query(view.frustum, reach, [&](std::uint32_t slot, const Bounds& bounds) {
        const MeshRenderer* r = renderers_[slot];
        if (!r->mesh || !r->material || !onLayer(camera.cullingMask, r->gameObject().layer())) {
            return;
        }
        ++drawn;
        const DrawItem item{r->mesh.get(), r->transform().localToWorldMatrix(), r->material.get()};
        // Transparent items skip the batcher because they must be sorted singly by distance. An
        // opaque item the batcher refuses is drawn by itself.
        if (r->material->transparent()) {
            blended.emplace_back(glm::length(bounds.center() - view.position), item);
        } else if (!viewBatcher_->add(*item.mesh, *item.material, item.model)) {
            pass.opaque.push_back(item);
        }
    });
    viewBatcher_->finish(pass.opaque);
    stats_.visibleRenderers += drawn;
    // Counts what is filed but was not drawn, which includes objects on masked layers or without a
    // material. With 500 filed and 120 drawn this adds 380. The sums run over the cameras, so an
    // object can count once per view.
    stats_.culledRenderers += filedAlone_ - drawn;
    // Must run before blended is sorted, since it appends to it; rigid and skinned transparent
    // meshes then end up in one common order.
    addSkinnedToView(camera, view, reach, pass, blended);
    // The pass refers to the vector and not to its elements, because gathering palettes for a
    // later camera can make it reallocate.
    pass.bonePalettes = &bonePalettes_;
    // The city after the people and cars, nearest first: what they hide is then left
    // unshaded by the depth test, and the software rasteriser pays for each shaded pixel.
    std::sort(cityBatches.begin(), cityBatches.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, batch] : cityBatches) {
        pass.opaque.push_back({batch->mesh.get(), Matrix4(1.0f), batch->material.get()});
    }
    // Farthest first, so that nearer transparent surfaces blend over those behind them.
    std::sort(blended.begin(), blended.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [distance, item] : blended) {
        pass.transparent.push_back(item);
    }
    for (const DrawItem& item : pass.opaque) {
        stats_.triangles += item.mesh->triangleCount();
    }
    for (const DrawItem& item : pass.transparent) {
        stats_.triangles += item.mesh->triangleCount();
    }
    stats_.drawCalls += static_cast<int>(pass.opaque.size() + pass.transparent.size());

    buildParticles(camera, view, pass);
    // Each particle list counts as a single draw call however many sprites it holds, and an empty
    // one as none.
    stats_.drawCalls +=
        (pass.alphaParticles.empty() ? 0 : 1) + (pass.additiveParticles.empty() ? 0 : 1);
    ++stats_.camerasRendered;
    backend_->renderView(pass);
}

// Skinned renderers -----------------------------------------------------------------------

// Checked again only when the mesh or the binding changed; one that cannot draw says why once.
bool Renderer::canDraw(SkinnedMeshRenderer& r) {
    const Mesh* mesh = r.mesh.get();
    // Checked outside the cached result, so a material assigned later takes effect on the next
    // call. It also lets callers use r.material without a check once this method has returned
    // true.
    if (!r.material) {
        return false;
    }
    // The answer is cached against both the mesh's address and its version, so editing the mesh in
    // place triggers a new check just as replacing it does. Refiling, shadows and views can
    // therefore ask repeatedly at little cost.
    if (r.checked_ && r.checkedMesh_ == mesh && mesh && r.checkedVersion_ == mesh->version()) {
        return r.drawable_;
    }
    std::string why;
    r.drawable_ = r.isDrawable(&why);
    if (!r.drawable_) {
        Log::Error("SkinnedMeshRenderer on " + r.gameObject().name() + " not drawn: " + why);
    }
    r.checked_ = true;
    r.checkedMesh_ = mesh;
    r.checkedVersion_ = mesh ? mesh->version() : 0;
    return r.drawable_;
}

// The renderer's bone matrices, gathered once a frame however many passes draw it; −1 when
// its bones are gone. Without a GPU nothing reads them, so none are gathered.
int Renderer::paletteOffset(SkinnedMeshRenderer& r) {
    if (!backend_->hasOutput()) {
        return -1;
    }
    // The offset is set to -1 before the limit is tested, so a renderer turned away stays out for
    // the rest of the frame. With room for 256 matrices and 200 used, one with 30 bones gets
    // offset 200, a second with 30 is refused, and a later one with 20 still fits.
    if (r.paletteFrame_ != frameNumber_) {
        r.paletteFrame_ = frameNumber_;
        r.paletteOffset_ = -1;
        if (bonePalettes_.size() + r.bones().size() > backend_->maxBoneMatrices()) {
            if (!paletteFullLogged_) {
                Log::Warning("Renderer: the GPU holds " +
                             std::to_string(backend_->maxBoneMatrices()) +
                             " bone matrices a frame; further skinned meshes are not drawn");
                paletteFullLogged_ = true;
            }
            return -1;
        }
        // Taken before appendPalette runs, because the size of the list at this point is the index
        // of the renderer's first matrix.
        const auto offset = static_cast<int>(bonePalettes_.size());
        r.paletteOffset_ = r.appendPalette(bonePalettes_) ? offset : -1;
    }
    return r.paletteOffset_;
}

void Renderer::addSkinnedCasters(const Frustum& frustum, const Bounds& reach, ShadowPass& pass) {
    skinnedGrid_.query(frustum, reach, [&](std::uint32_t slot, const Bounds& bounds) {
        SkinnedMeshRenderer& r = *skinned_[slot];
        // canDraw must come before the transparency test: it returns false for a missing material,
        // which the next condition dereferences.
        if (!r.castShadows || !canDraw(r) || r.material->transparent()) {
            return;
        }
        pass.castersBounds.Encapsulate(bounds);
        // The model matrix stays the identity because the bone palette places the vertices.
        // Skinned casters bypass the batcher and take one draw each.
        pass.casters.push_back({r.mesh.get(), Matrix4(1.0f), r.material.get(), paletteOffset(r)});
    });
}

void Renderer::addSkinnedToView(const Camera& camera, const ViewSetup& view, const Bounds& reach,
                                ViewPass& pass, std::vector<std::pair<float, DrawItem>>& blended) {
    int drawn = 0;
    skinnedGrid_.query(view.frustum, reach, [&](std::uint32_t slot, const Bounds& bounds) {
        SkinnedMeshRenderer& r = *skinned_[slot];
        if (!canDraw(r) || !onLayer(camera.cullingMask, r.gameObject().layer())) {
            return;
        }
        // Counted before the split into opaque and transparent, so both kinds enter the visible
        // count, and the culled count follows from filedSkinned_ as it does for rigid renderers.
        ++drawn;
        const DrawItem item{r.mesh.get(), Matrix4(1.0f), r.material.get(), paletteOffset(r)};
        if (r.material->transparent()) {
            blended.emplace_back(glm::length(bounds.center() - view.position), item);
        } else {
            pass.opaque.push_back(item);
        }
    });
    stats_.visibleRenderers += drawn;
    stats_.culledRenderers += filedSkinned_ - drawn;
}

void Renderer::buildParticles(const Camera& camera, const ViewSetup& view, ViewPass& pass) {
    const Vector3 right = camera.right();
    const Vector3 up = camera.up();
    struct Sprite {
        float distance;
        Vector3 center, right, up;
        Color color;
    };
    // Gathered across the effects before sorting, so that overlapping smoke from two effects
    // interleaves correctly by depth. Additive sprites go straight to the pass, since adding light
    // gives the same sum in whatever order.
    std::vector<Sprite> alpha;
    for (const ParticleEffect* effect : effects_) {
        // Culling works on whole effects: once the box of one touches the frustum, its particles
        // are added without a test of their own.
        if (effect->particles().empty() ||
            !onLayer(camera.cullingMask, effect->gameObject().layer()) ||
            !view.frustum.intersects(effect->bounds())) {
            continue;
        }
        for (const Particle& p : effect->particles()) {
            // Skips particles whose emitter index is outside the list. A negative index turns into
            // a huge unsigned value in the cast and is skipped as well.
            if (static_cast<std::size_t>(p.emitter) >= effect->emitters.size()) {
                continue;
            }
            const Emitter& e = effect->emitters[static_cast<std::size_t>(p.emitter)];
            // The fraction of life used up drives both size and colour. At age 1 of 4, t is 0.25,
            // so a size going from 0.2 to 1.0 is 0.4 and half is 0.2.
            const float t = p.age / p.lifetime;
            const float half = (e.sizeStart + (e.sizeEnd - e.sizeStart) * t) * 0.5f;
            const Color color = lerpColor(e.colorStart, e.colorEnd, t);
            Vector3 spriteRight = right * half;
            Vector3 spriteUp = up * half;
            Vector3 center = p.position;
            if (e.stretch > 0.0f) {
                // A streak: long along the motion seen on screen, as wide as the sprite.
                const Vector3 across =
                    p.velocity - view.forward * glm::dot(p.velocity, view.forward);
                const float length = glm::length(across) * e.stretch;
                // Slow particles remain plain sprites, and the test also keeps a zero motion from
                // being divided by its length. With a half size of 0.1, speed 10 across the view
                // and stretch 0.05, the length is 0.5. The streak then reaches from 0.6 behind the
                // particle to 0.1 ahead of it.
                if (length > half) {
                    const Vector3 along = across / glm::length(across);
                    spriteUp = along * (length * 0.5f + half);
                    spriteRight = Normalized(glm::cross(along, view.forward)) * half;
                    center -= along * (length * 0.5f);
                }
            }
            if (e.additive) {
                addSprite(pass.additiveParticles, center, spriteRight, spriteUp, color);
            } else {
                // Depth is measured along the view direction, from the streak's shifted centre
                // where there is one.
                alpha.push_back({glm::dot(center - view.position, view.forward), center,
                                 spriteRight, spriteUp, color});
            }
            ++stats_.particles;
        }
    }
    std::sort(alpha.begin(), alpha.end(),
              [](const Sprite& a, const Sprite& b) { return a.distance > b.distance; });
    for (const Sprite& s : alpha) {
        addSprite(pass.alphaParticles, s.center, s.right, s.up, s.color);
    }
}

void Renderer::present() {
    // Showing the frame comes before the screenshots, because readFrame returns the last frame
    // shown. That way a picture requested during this frame contains it.
    backend_->present();
    if (backend_->hasOutput()) {
        frameRendered_ = true;
    }
    // The requests are moved to a local list first, so one that arrives while files are being
    // written waits for the next present instead of disturbing the loop. The clear is needed
    // because a moved-from vector has no guaranteed content.
    std::vector<std::string> due = std::move(pendingScreenshots_);
    pendingScreenshots_.clear();
    for (const std::string& path : due) {
        captureScreenshot(path);
    }
}

// Screenshots -----------------------------------------------------------------------------

void Renderer::requestScreenshot(std::string path) {
    // Nothing is written yet: present() takes the request up after the next frame is shown, and
    // failures then appear only in the log.
    pendingScreenshots_.push_back(std::move(path));
}

// Works at once on the last shown frame, without waiting for a new one. A headless run, a missing
// frame and a failed write each log their reason and return false.
bool Renderer::captureScreenshot(const std::string& path) {
    if (!backend_->hasOutput()) {
        Log::Error("Screenshot " + path + " not written: nothing is rendered (headless run)");
        return false;
    }
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    if (!frameRendered_ || !backend_->readFrame(rgba, width, height)) {
        Log::Error("Screenshot " + path + " not written: no frame has been shown yet");
        return false;
    }
    std::string error;
    if (!writePng(path, width, height, rgba, error)) {
        Log::Error("Screenshot " + path + " not written: " + error);
        return false;
    }
    Log::Info("Screenshot written to " + path);
    return true;
}

}  // namespace platform
