#pragma once

// Builds the tiles of a navigation mesh from world-space triangles with Recast.

#include <optional>

#include "platform/nav/BakedMesh.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshSettings.h"

namespace platform::nav {

/// Changes whenever the bake itself changes (its steps or fixed parameters), so meshes cached
/// by an older bake are not reused.
inline constexpr int kBakeRevision = 3;

/// Bakes `geometry` into a tiled mesh. Tiles that fail to build are logged and left out;
/// nothing comes back when the grid cannot be laid out at all or no tile holds a polygon.
std::optional<BakedMesh> bakeTiles(const NavGeometry& geometry, const NavMeshSettings& settings);

}  // namespace platform::nav
