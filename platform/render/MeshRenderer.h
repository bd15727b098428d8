#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {

/// Draws a mesh with a material at its object's transform while it is enabled on an active
/// object. Renderers marked static are merged into few draws when a scene finishes loading
/// and must not move afterwards (hiding them still works).
class Renderer;

class MeshRenderer : public Behaviour {
  public:
    MeshRenderer() = default;
    /// A renderer of `mesh` with `material`.
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), material(std::move(material)) {}

    std::shared_ptr<Mesh> mesh;          ///< what to draw (nothing when null)
    std::shared_ptr<Material> material;  ///< how it looks (nothing drawn when null)
    bool castShadows = true;             ///< whether it darkens what lies behind it from the sun
    bool isStatic = false;               ///< merged with other static renderers; never moves
    /// Farthest metres from a perspective camera a static renderer is drawn, for small things
    /// that are a pixel or two beyond it; 0 draws it as far as the camera sees. Such
    /// renderers merge only with others of the same distance, in cells small enough for it.
    float drawDistance = 0.0f;

    /// World-space bounds of the mesh as placed now (empty without a mesh).
    Bounds bounds() const;
    /// Whether it is drawn as part of a static batch.
    bool isBatched() const { return batch_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Renderer;
    // Tells the renderer when the transform moves, so only moved renderers are refiled.
    struct GridWatch final : TransformWatch {
        MeshRenderer* owner = nullptr;
        void transformChanged(Transform& transform) override;
    };

    int renderSlot_ = -1;           // position in the renderer's list while registered
    int batch_ = -1;                // static batch holding its geometry
    int gridHandle_ = -1;           // its place in the renderer's culling grid while filed there
    Renderer* renderer_ = nullptr;  // the renderer it is registered with
    GridWatch gridWatch_;
    int dueSlot_ = -1;  // place in the renderer's list of renderers to refile, while in it
    // The mesh as it was when last filed: a replaced or edited mesh is refiled too.
    const Mesh* filedMesh_ = nullptr;
    std::uint64_t filedVersion_ = 0;
    // The last world bounds and what they were made from: every camera and the shadow pass
    // ask each frame, and most renderers have not moved since.
    mutable Bounds worldBounds_;
    mutable Bounds boundsFrom_;             // the mesh's local bounds
    mutable std::uint64_t boundsPose_ = 0;  // the transform's pose version
    mutable bool boundsKnown_ = false;
};

}  // namespace platform
