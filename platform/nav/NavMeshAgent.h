#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"
#include "platform/nav/NavTypes.h"

namespace platform {

class NavMeshService;
namespace nav {
struct AgentCore;
class AgentSimulation;
}  // namespace nav

/// Walks its object over the navigation mesh to a destination. While enabled on an active
/// object it is registered with the world's `NavMeshService`, which advances it once per frame
/// after Update and the routines. A path asked for with `SetDestination` is computed at the
/// start of the next frame; until then `pathPending` is true and `remainingDistance` is
/// +infinity. Agents steer around each other and around enabled `NavMeshObstacle`s.
class NavMeshAgent final : public Behaviour {
  public:
    /// How carefully the agent steers around other agents and obstacles.
    enum class ObstacleAvoidanceType {
        NoObstacleAvoidance,
        LowQualityObstacleAvoidance,
        MedQualityObstacleAvoidance,
        GoodQualityObstacleAvoidance,
        HighQualityObstacleAvoidance,
    };

    NavMeshAgent();
    ~NavMeshAgent() override;

    // Settings ----------------------------------------------------------------------------
    float speed = 3.5f;             ///< top speed along the path, m/s
    float angularSpeed = 120.0f;    ///< turning rate when `updateRotation` is on, degrees/s
    float acceleration = 8.0f;      ///< speeding up and braking, m/s²
    float stoppingDistance = 0.0f;  ///< stops this far (metres of path) before the end
    float radius = 0.5f;            ///< metres, for avoidance between agents
    float height = 2.0f;            ///< metres, for avoidance between agents and obstacles
    bool isStopped = false;         ///< keeps the path but brakes to a stand
    bool updatePosition = true;     ///< moves the object; off: only `nextPosition` moves
    bool updateRotation = true;     ///< turns the object toward its movement
    int areaMask = kAllAreas;       ///< areas the agent may walk on
    ObstacleAvoidanceType obstacleAvoidanceType =
        ObstacleAvoidanceType::MedQualityObstacleAvoidance;  ///< steering quality

    // Operations --------------------------------------------------------------------------
    /// Asks for a path to the mesh point nearest `target` (within 5 m); false when the agent
    /// is not on a mesh or nothing walkable lies near the target. The path is computed at the
    /// start of the next frame, except that a small move of the destination of a complete
    /// path adjusts the path at once.
    bool SetDestination(const Vector3& target);
    /// The destination on the mesh; the agent's position when it has none.
    Vector3 destination() const;
    /// Drops the path and any pending request; the agent brakes to a stand.
    void ResetPath();
    /// Moves the agent (and its object, with `updatePosition`) to the mesh point nearest
    /// `position` within 2 m, dropping its path; false (nothing changes) when there is none.
    bool Warp(const Vector3& position);
    /// With `updatePosition` off, tells the agent where its object now is, for an object that
    /// something else moves (a character motor steered by `desiredVelocity`): the agent walks
    /// there over the surface, keeping its path, or is placed anew after a jump of more than
    /// 2 m. Nothing happens while the agent is off the mesh or moves its object itself.
    void setNextPosition(const Vector3& position);

    // State -------------------------------------------------------------------------------
    /// Metres left along the path to its end; +infinity while a path is pending, 0 without a
    /// path.
    float remainingDistance() const;
    /// The velocity the agent steers with this frame (avoidance and braking included).
    Vector3 desiredVelocity() const;
    /// The velocity it moved with this frame.
    Vector3 velocity() const;
    /// The agent's own position on the mesh (the object's, while `updatePosition` is on).
    Vector3 nextPosition() const;
    /// Steers and moves this agent only every `frames`-th frame, by the time of all the frames
    /// since (1, the default: every frame; values below 1 count as 1), for agents far from the
    /// view; a new path is taken up at the next frame all the same. Agents are spread over the
    /// frames by the order they first joined their service.
    void setStepInterval(int frames);
    /// Frames between two steps.
    int stepInterval() const;
    /// Whether it follows a path (possibly while a new one is pending).
    bool hasPath() const;
    /// Whether a requested path has not been computed yet.
    bool pathPending() const;
    /// Coverage of the current path.
    NavMeshPathStatus pathStatus() const;
    /// Whether the agent stands on a navigation mesh.
    bool isOnNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class NavMeshService;
    friend class nav::AgentSimulation;

    void leaveService();

    std::unique_ptr<nav::AgentCore> core_;
    NavMeshService* service_ = nullptr;  // set while registered
};

}  // namespace platform
