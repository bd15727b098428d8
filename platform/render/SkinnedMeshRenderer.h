#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {

/// Draws one mesh bent by a skeleton: each vertex follows the bones its `Mesh::skin` names,
/// blended by their weights, so a whole jointed figure is one draw (and one shadow draw)
/// however many limbs it has. The bones are ordinary transforms that anything may pose; the
/// renderer's own transform does not move the mesh. While enabled on an active object.
class Renderer;

class SkinnedMeshRenderer : public Behaviour {
  public:
    /// The most bones one renderer may use; more are refused with a log line.
    static constexpr int kMaxBones = 32;

    SkinnedMeshRenderer() = default;
    /// A renderer of `mesh` with `material`; give it bones with `setBones` or `bindAtCurrentPose`.
    SkinnedMeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), material(std::move(material)) {}

    std::shared_ptr<Mesh> mesh;          ///< vertices in bind space, with their `skin`
    std::shared_ptr<Material> material;  ///< how it looks (nothing drawn when null)
    bool castShadows = true;             ///< whether it darkens what lies behind it from the sun

    /// Uses `bones` with their `bindposes` (each carries the mesh's bind space into that
    /// bone's own space, as the bone stood when the mesh was made to fit it).
    void setBones(std::vector<Ref<Transform>> bones, std::vector<Matrix4> bindposes);
    /// Uses `bones` as they stand now for the bind pose of a mesh whose vertices are given in
    /// the space `meshToWorld` carries to the world.
    void bindAtCurrentPose(std::vector<Ref<Transform>> bones, const Matrix4& meshToWorld);
    const std::vector<Ref<Transform>>& bones() const { return bones_; }
    const std::vector<Matrix4>& bindposes() const { return bindposes_; }

    /// Whether it can be drawn: a valid skinned mesh, a material, as many bind poses as bones
    /// (at most `kMaxBones`), every bone alive and every vertex on one of them; otherwise
    /// false with the reason in `why` when given.
    bool isDrawable(std::string* why = nullptr) const;
    /// Appends each bone's matrix of the current pose (bind space → world) to `palette`;
    /// false, appending nothing, when it cannot be drawn.
    bool appendPalette(std::vector<Matrix4>& palette) const;
    /// Where the mesh's vertices lie in the world in the current pose (what the GPU draws),
    /// for tests and tools; empty when it cannot be drawn.
    std::vector<Vector3> skinnedVertices() const;
    /// World-space bounds of the mesh as posed now, from spheres that ride on the bones (empty
    /// when it cannot be drawn).
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Renderer;
    // Tells the renderer when a bone moves, so only figures that moved are refiled.
    struct BoneWatch final : TransformWatch {
        SkinnedMeshRenderer* owner = nullptr;
        void transformChanged(Transform& transform) override;
    };

    void refreshBoneSpheres() const;
    void watchBones(bool follow);

    std::vector<Ref<Transform>> bones_;
    std::vector<Matrix4> bindposes_;
    int renderSlot_ = -1;                       // position in the renderer's list while registered
    Renderer* renderer_ = nullptr;              // the renderer it is registered with
    std::unique_ptr<BoneWatch[]> boneWatches_;  // one per bone while registered
    int gridHandle_ = -1;  // its place in the renderer's grid of skinned meshes
    int dueSlot_ = -1;     // place in the renderer's list of those to refile, while in it
    // The mesh as it was when last filed: a replaced or edited mesh is refiled too.
    const Mesh* filedMesh_ = nullptr;
    std::uint64_t filedVersion_ = 0;
    // The palette of the frame being drawn, placed once in the renderer's frame-wide list
    // for both the shadow pass and the cameras.
    std::uint64_t paletteFrame_ = 0;
    int paletteOffset_ = -1;
    // Whether the mesh and binding were found drawable, checked again only when either changes;
    // one that cannot draw says why once.
    const Mesh* checkedMesh_ = nullptr;
    std::uint64_t checkedVersion_ = 0;
    bool checked_ = false;
    bool drawable_ = false;
    // Per bone, a sphere around the vertices it carries, in its own space (centre, radius;
    // a negative radius: it carries none). The world bounds are these spheres carried by the
    // bones: a point per bone a frame, however many vertices. Redone when the mesh or the
    // binding changes.
    mutable std::vector<Vector4> boneSpheres_;
    mutable const Mesh* spheresMesh_ = nullptr;
    mutable std::uint64_t spheresVersion_ = 0;
    mutable bool spheresKnown_ = false;
};

}  // namespace platform
