#pragma once

// The per-agent navigation state behind `NavMeshAgent`: its place on the mesh, its path
// corridor and its motion. Private to platform/nav: this header exposes Detour types.

#include <DetourLocalBoundary.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <limits>
#include <memory>

#include "platform/math/Math.h"
#include "platform/nav/NavTypes.h"
#include "platform/nav/RuntimeMesh.h"

namespace platform::nav {

/// Where the agent's path stands.
enum class PathState {
    None,     ///< no path and nothing asked for
    Pending,  ///< a destination was asked for; the path comes at the next frame's start
    Valid,    ///< the corridor holds a path to the destination (or toward it, when partial)
};

/// Corners looked at when steering; the path beyond them does not change this frame's move.
inline constexpr int kSteerCorners = 4;
/// Nearest agents considered when avoiding and separating.
inline constexpr int kMaxNeighbours = 6;
/// Steering corners are looked up again at least this often (seconds), and every frame
/// within this many metres of the next corner; in between the agent steers by the last ones.
inline constexpr float kCornerRefreshPeriod = 0.25f;
inline constexpr float kCornerRefreshDistance = 1.5f;
/// Seconds between searches for shortcuts along the path.
inline constexpr float kShortcutPeriod = 0.25f;

/// Navigation state of one agent.
struct AgentCore {
    AgentCore();

    /// Uses the polygon filter of `areaMask` from now on.
    void setAreaMask(int areaMask);
    /// Puts the agent on the mesh point nearest `at` (within 2 m), without a path; false and
    /// off the mesh when there is none.
    bool place(RuntimeMesh& mesh, const Vector3& at);
    /// Takes the agent off any mesh (no mesh, or the agent left the service).
    void leaveMesh();
    /// Drops the path and any request, keeping the agent where it is.
    void clearPath();
    /// Asks for a path to `target`; a small move of a complete path's end is done at once.
    void requestPath(RuntimeMesh& mesh, const MeshPoint& target);
    /// Computes the pending path.
    void computePath(RuntimeMesh& mesh);
    /// Metres of path from the agent to the end of its path (see NavMeshAgent).
    float remainingDistance(RuntimeMesh* mesh);
    /// Moves the agent toward `to` over the mesh surface, following it into new polygons.
    void moveTo(RuntimeMesh& mesh, const Vector3& to);

    std::unique_ptr<dtPathCorridor> corridor;  ///< polygons from the agent to the path's end
    int corridorCapacity = 0;                  ///< polygons the corridor can hold
    dtLocalBoundary boundary;                  ///< nearby mesh walls, for avoidance
    dtQueryFilter filter;                      ///< polygons the agent may enter
    int filterMask = kAllAreas;                ///< the area mask `filter` was made for

    bool onMesh = false;            ///< placed on a mesh polygon
    Vector3 position{0.0f};         ///< the agent's point on the mesh
    Vector3 velocity{0.0f};         ///< velocity of the last step
    Vector3 desiredVelocity{0.0f};  ///< velocity toward the path of the last step
    Vector3 steer{0.0f};            ///< that velocity after avoidance: what the agent wants

    PathState state = PathState::None;  ///< path progress
    bool following = false;  ///< the corridor holds a real path (kept while a new one is pending)
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;  ///< coverage of that path
    Vector3 destination{0.0f};                                  ///< requested end on the mesh
    dtPolyRef destinationRef = 0;                               ///< its polygon

    Vector3 written{0.0f};            ///< the position last written to the object
    bool hasWritten = false;          ///< whether `written` holds one
    bool wasUpdatingPosition = true;  ///< `updatePosition` as of the last step
    Vector3 lastPlaceAttempt{0.0f};   ///< where placing last failed
    bool warnedOffMesh = false;       ///< the off-mesh warning was given since the last placement
    float remaining = 0.0f;           ///< cached remaining distance
    bool remainingKnown = false;      ///< whether `remaining` is current
    float visibilityTimer = 0.0f;     ///< seconds to the next shortcut search along the path
    bool cornersStale = true;         ///< the path changed since the corners were looked up
    float cornersAge = 0.0f;          ///< seconds since the corners were looked up
    int serial = -1;                  ///< the agent's number in its service, once joined
    int stepInterval = 1;             ///< frames between two steps
    int stepCountdown = 0;            ///< frames left until the next step
    float banked = 0.0f;              ///< seconds of the frames since the last step

    // Scratch of one step.
    float corners[kSteerCorners * 3] = {};
    unsigned char cornerFlags[kSteerCorners] = {};
    dtPolyRef cornerPolys[kSteerCorners] = {};
    int cornerCount = 0;
    float distanceToEnd = std::numeric_limits<float>::infinity();
    Vector3 planned{0.0f};
    int neighbours[kMaxNeighbours] = {};
    int neighbourCount = 0;

    /// Notes that the path changed: cached corners and distances no longer hold.
    void pathChanged();

  private:
    void ensureCorridor(int polygons);
};

}  // namespace platform::nav
