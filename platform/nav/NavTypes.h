#pragma once

// Small value types of the navigation queries, free of any navigation-library type.

#include <vector>

#include "platform/math/Math.h"

namespace platform {

/// Area masks: bit n−1 selects area n (areas 1 to 16). Area 1 is walkable ground, so the
/// mask 1 means "walkable ground only".
inline constexpr int kAllAreas = -1;
/// The area of geometry that blocks walking (walls, buildings): never part of the mesh.
inline constexpr int kNotWalkableArea = 0;
/// The area of ordinary walkable ground.
inline constexpr int kWalkableArea = 1;
/// Highest area number a walkable surface may carry.
inline constexpr int kMaxArea = 16;

/// Mask bit of one area (0 for an area outside 1 to 16).
constexpr int areaBit(int area) {
    return area >= 1 && area <= kMaxArea ? 1 << (area - 1) : 0;
}

/// A point found on the navigation mesh.
struct NavMeshHit {
    Vector3 position;  ///< the point on the mesh surface
    float distance;    ///< straight-line distance from the queried point
    int area;          ///< area number of the polygon the point lies on
};

/// How much of the requested way a path covers.
enum class NavMeshPathStatus {
    PathComplete,  ///< it reaches the destination
    PathPartial,   ///< it ends at the reachable point nearest the destination
    PathInvalid,   ///< there is no path (no mesh, or an end off the mesh)
};

/// A path over the navigation mesh: the straight-line corners from start to end.
struct NavMeshPath {
    std::vector<Vector3> corners;  ///< start, turning points, end; empty when invalid
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;  ///< coverage of the way

    /// Sum of the lengths between consecutive corners.
    float length() const;
};

/// What the navigation service has done since it was created (tests and the overlay).
struct NavMeshStats {
    int bakes = 0;                       ///< meshes built from their input
    int cacheLoads = 0;                  ///< meshes read from the cache instead
    int cacheRejects = 0;                ///< cache files refused as damaged or unreadable
    int tiles = 0;                       ///< tiles of the current mesh
    int polygons = 0;                    ///< polygons of the current mesh
    double lastBuildMilliseconds = 0.0;  ///< time the last bake or cache load took
};

}  // namespace platform
