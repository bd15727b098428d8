#pragma once

#include <filesystem>

namespace platform {

/// How the navigation mesh is baked and where baked meshes are kept. Every field takes part
/// in the cache key, except the cache directory and switch themselves.
struct NavMeshSettings {
    /// Where baked meshes are cached; empty means `$XDG_CACHE_HOME/kestrel-city/navmesh/`
    /// (or `~/.cache/kestrel-city/navmesh/`).
    std::filesystem::path cacheDirectory;
    /// Whether baked meshes are read from and written to the cache at all.
    bool useCache = true;

    float agentRadius = 0.4f;     ///< metres kept clear of walls and obstacles
    float agentHeight = 1.8f;     ///< metres of headroom a walkable surface needs
    float agentMaxClimb = 0.45f;  ///< metres of step an agent walks up or down
    float agentMaxSlope = 45.0f;  ///< degrees of the steepest walkable surface
    float cellSize = 0.4f;        ///< metres per voxel across the ground
    float cellHeight = 0.2f;      ///< metres per voxel upward
    int tileSize = 256;           ///< voxels per side of one mesh tile
};

}  // namespace platform
