#pragma once

// The live Detour navigation mesh with its query object, and the queries built on them.
// Private to platform/nav: this header exposes Detour types.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/nav/BakedMesh.h"
#include "platform/nav/NavTypes.h"

namespace platform::nav {

/// Search radius, in metres, for putting a path start or an agent onto the mesh.
inline constexpr float kPlaceSearchDistance = 2.0f;
/// Search radius, in metres, for the end of a path: destinations may lie a little off the mesh
/// (a chased player on a step, a car roof).
inline constexpr float kDestinationSearchDistance = 5.0f;

/// A query filter that admits the polygons whose area is in `areaMask`.
dtQueryFilter filterFor(int areaMask);

/// The nearest mesh point found by a search.
struct MeshPoint {
    dtPolyRef ref = 0;      ///< polygon the point lies on
    Vector3 position;       ///< the point
    float distance = 0.0f;  ///< distance from the searched point
};

/// A navigation mesh ready for queries.
class RuntimeMesh {
  public:
    /// Assembles a mesh from baked tiles; nothing (and `problem` says why) when a tile is
    /// malformed or the mesh cannot be laid out.
    static std::unique_ptr<RuntimeMesh> assemble(const BakedMesh& baked, std::string& problem);
    ~RuntimeMesh();
    RuntimeMesh(const RuntimeMesh&) = delete;
    RuntimeMesh& operator=(const RuntimeMesh&) = delete;

    /// The nearest point within `maxDistance` of `point` on a polygon `filter` admits.
    std::optional<MeshPoint> nearest(const Vector3& point, float maxDistance,
                                     const dtQueryFilter& filter);
    /// The path between two points, each first moved onto the mesh.
    NavMeshPath path(const Vector3& from, const Vector3& to, const dtQueryFilter& filter);
    /// The polygon path from a start polygon to an end polygon; `endPosition` becomes the
    /// reachable point nearest the end when the path is partial. Empty when none is found.
    std::vector<dtPolyRef> polygonPath(dtPolyRef start, const Vector3& startPosition, dtPolyRef end,
                                       Vector3& endPosition, const dtQueryFilter& filter,
                                       bool& partial);
    /// Area number of a polygon.
    int areaOf(dtPolyRef ref) const;

    /// The mesh and its query object, for agents that steer over it.
    dtNavMesh& mesh() { return *mesh_; }
    dtNavMeshQuery& query() { return *query_; }
    /// Number of tiles and of polygons.
    int tileCount() const { return tileCount_; }
    int polygonCount() const { return polygonCount_; }

  private:
    RuntimeMesh() = default;

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    int tileCount_ = 0;
    int polygonCount_ = 0;
    std::vector<dtPolyRef> polys_;  // scratch for path searches
};

}  // namespace platform::nav
