#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Services.h"
#include "platform/math/Math.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavTypes.h"

namespace platform {

class World;
class NavMeshAgent;
class NavMeshObstacle;
namespace nav {
struct ServiceState;
}

/// The world's navigation: bakes the mesh when a scene loads (or loads it from the disk
/// cache), answers position and path queries, and moves the agents.
///
/// Frame work, hooked by `install`:
///   - at the start of each frame (input phase) the paths that agents asked for during the
///     previous frame are computed, so a path is ready on the frame after `SetDestination`;
///   - after Update and the routines (animation phase) every agent advances once, by the
///     frame's scaled time.
class NavMeshService final : public Service {
  public:
    /// A service with no mesh yet; `install` is the usual way to make one.
    explicit NavMeshService(World& world, NavMeshSettings settings = {});
    ~NavMeshService() override;
    NavMeshService(const NavMeshService&) = delete;
    NavMeshService& operator=(const NavMeshService&) = delete;

    /// Creates the world's navigation service and hooks it into the frame and into scene
    /// loads; returns the existing one (settings unchanged) when the world has one already.
    static NavMeshService& install(World& world, NavMeshSettings settings = {});

    // Bake input --------------------------------------------------------------------------
    /// Adds a walkable box (its flat top is walked on) to the next bake. Geometry added
    /// through the service belongs to the scene being built: the bake after a scene load
    /// uses it and then forgets it.
    void addWalkableBox(const Vector3& center, const Vector3& size, const Quaternion& rotation,
                        int area = kWalkableArea);
    /// Adds world-space triangles, three indices each, as a walkable surface of `area`
    /// (0: blocking).
    void addTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                      int area = kWalkableArea);
    /// Adds a box that blocks walking (a building, a wall).
    void addObstacleBox(const Vector3& center, const Vector3& size, const Quaternion& rotation);
    /// Forgets the geometry added through the service.
    void clearGeometry();

    /// Bakes a mesh now from the added geometry and every active `NavMeshSourceTag` (or loads
    /// it from the cache); true when a mesh exists afterwards. Agents are placed on the new
    /// mesh and their destinations are searched again. With nothing walkable it logs "NavMesh:
    /// no walkable geometry". Scene loads bake by themselves, and log an empty mesh only when
    /// the scene has agents.
    bool bake();
    /// Whether a mesh exists.
    bool hasMesh() const;
    /// The directory baked meshes are cached in (empty: no cache).
    const std::filesystem::path& cacheDirectory() const;
    /// What the service has done so far.
    const NavMeshStats& stats() const;

    // Queries -----------------------------------------------------------------------------
    /// The nearest point on the mesh within `maxDistance` of `point`, on an area in
    /// `areaMask`; none when nothing lies that close (or there is no mesh).
    std::optional<NavMeshHit> SamplePosition(const Vector3& point, float maxDistance,
                                             int areaMask) const;
    /// The path from `from` to `to` over areas in `areaMask`. The start must lie within 2 m of
    /// the mesh and the end within 5 m; otherwise, or without a mesh, the path is invalid.
    NavMeshPath CalculatePath(const Vector3& from, const Vector3& to, int areaMask) const;

  private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;

    bool bakeMesh(bool reportNoGeometry);
    void bakeForScene();
    void computeRequestedPaths();
    void stepAgents();

    World& world_;
    std::unique_ptr<nav::ServiceState> state_;
};

}  // namespace platform
