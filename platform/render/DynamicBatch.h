#pragma once

// Private to platform/render: small moving meshes (car bodies, wheels, doors, figure parts)
// merged per look each pass, so a street of traffic costs a few draws instead of hundreds.

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderBackend.h"

namespace platform {

/// Gathers the opaque meshes of one pass and merges those that look alike (same texture,
/// emissive colour and lighting; colours go into the vertices, as in static batches) into one
/// world-space mesh per look. Meshes above `kMaxVertices` are left to be drawn on their own:
/// their vertices would cost more to carry on the CPU each frame than a draw does.
class DynamicBatcher {
  public:
    static constexpr std::size_t kMaxVertices = 1024;

    /// `withSurface` false keeps positions alone (the shadow pass needs nothing else).
    explicit DynamicBatcher(bool withSurface) : withSurface_(withSurface) {}

    /// Starts a pass: the merged meshes of the last one are emptied (and kept for reuse).
    void begin();
    /// Takes `mesh` with `material` placed by `model` into its look's merged mesh; false when
    /// it is too large or not opaque, so the caller draws it on its own.
    bool add(const Mesh& mesh, const Material& material, const Matrix4& model);
    /// Appends one draw per look that took anything this pass.
    void finish(std::vector<DrawItem>& out);

  private:
    using LookKey = std::tuple<const Texture*, float, float, float, bool>;
    struct Merged {
        std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
        std::shared_ptr<Material> material = std::make_shared<Material>();
        bool used = false;
    };

    bool withSurface_;
    std::map<LookKey, Merged> looks_;
};

}  // namespace platform
