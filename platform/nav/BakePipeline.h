#pragma once

// From bake input to a live mesh: the cache first, Recast when the cache has nothing sound.

#include <filesystem>
#include <memory>

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavTypes.h"
#include "platform/nav/RuntimeMesh.h"

namespace platform::nav {

/// The cache key of a bake: its input, its settings and the bake and tile format revisions.
std::uint64_t bakeKey(const NavGeometry& geometry, const NavMeshSettings& settings);

/// Loads the mesh for `geometry` from `cacheDirectory` (empty: no cache) or bakes it and caches
/// the result. A refused cache file is logged and replaced. Nothing comes back when the input
/// has no walkable surface. Counts what it did in `stats`.
std::unique_ptr<RuntimeMesh> buildMesh(const NavGeometry& geometry, const NavMeshSettings& settings,
                                       const std::filesystem::path& cacheDirectory,
                                       NavMeshStats& stats);

}  // namespace platform::nav
