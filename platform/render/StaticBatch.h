#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

/// Static renderers of one area that share a look, merged into one world-space mesh so they
/// cost one draw. Each member's triangles stay a known range, so hiding a member only
/// rebuilds the index list.
struct StaticBatch {
    /// One merged renderer and where its triangles sit.
    struct Member {
        Ref<MeshRenderer> renderer;  ///< null once destroyed
        std::uint32_t firstIndex;    ///< first of its indices in `allTriangles`
        std::uint32_t indexCount;    ///< number of its indices
        bool castsShadows;           ///< whether it is drawn into the shadow map
    };

    std::shared_ptr<Mesh> mesh;               ///< merged geometry of the members shown
    std::shared_ptr<Mesh> shadowMesh;         ///< positions alone, the shown casters' triangles
    std::shared_ptr<Material> material;       ///< the shared look; colours are in the vertices
    std::vector<Member> members;              ///< in merge order
    std::vector<std::uint32_t> allTriangles;  ///< every member's indices
    Bounds bounds;                            ///< world bounds of all members
    int layer = 0;                            ///< layer all members are on
    float drawDistance = 0.0f;  ///< members' farthest metres from a camera; 0 for no limit
    bool dirty = false;         ///< a member was shown or hidden since the last rebuild

    /// Rebuilds the index list from the members that are enabled on active objects.
    void refresh();
};

/// Groups `renderers` (static, enabled, with a valid mesh and an opaque material) by area
/// cell of `cellSize` metres, layer and material look, and merges each group; members that
/// cast no shadow share the batch and are left out of its shadow mesh. Renderers with a draw
/// distance batch apart, by its value, in cells of at most half of it, so a batch left out
/// for being far holds nothing much nearer.
std::vector<std::unique_ptr<StaticBatch>> buildStaticBatches(
    const std::vector<MeshRenderer*>& renderers, float cellSize);

}  // namespace platform
