#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/Color.h"

namespace platform {

/// The bones that carry one vertex of a skinned mesh and their shares of it: up to four, each
/// an index into the list of bones of the renderer that draws the mesh. Unused slots weigh 0.
struct BoneWeights {
    std::array<std::uint8_t, 4> bones{};                   ///< bone indices
    std::array<float, 4> weights{1.0f, 0.0f, 0.0f, 0.0f};  ///< shares, summing to 1
};

/// Triangle geometry in an object's local space. Triangles wind clockwise when seen from
/// their front (the side their normals point to), as the engine's left-handed axes expect.
/// Edit the arrays, then call `markChanged` so the bounds and the GPU copy follow.
class Mesh {
  public:
    std::string name;                      ///< for logs and the developer overlay
    std::vector<Vector3> vertices;         ///< positions
    std::vector<Vector3> normals;          ///< one per vertex, or empty (then all up)
    std::vector<Vector2> uv;               ///< one per vertex, or empty (then zero)
    std::vector<Color> colors;             ///< one per vertex, or empty (then white)
    std::vector<std::uint32_t> triangles;  ///< three vertex indices per triangle
    /// One per vertex for a mesh bent by bones (`SkinnedMeshRenderer`), or empty.
    std::vector<BoneWeights> skin;

    /// Recomputes the bounds and marks the GPU copy stale.
    void markChanged();
    /// Local bounds as of the last `markChanged`.
    const Bounds& bounds() const { return bounds_; }
    /// Increases on every `markChanged`; the renderer re-uploads when it moves.
    std::uint64_t version() const { return version_; }
    /// Number of whole triangles.
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    /// Whether the arrays agree (per-vertex arrays empty or full, indices in range, whole
    /// triangles); otherwise false with the reason in `why` when given.
    bool isValid(std::string* why = nullptr) const;

    /// The renderer's uploaded copy; only the render backend reads or replaces it.
    mutable std::shared_ptr<void> gpuCache;

  private:
    Bounds bounds_;
    std::uint64_t version_ = 0;
};

}  // namespace platform
