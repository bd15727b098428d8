#pragma once

// Moves the registered agents over the mesh each frame: steering along their corridors,
// avoiding each other and the obstacles, braking to their stopping distance.

#include <DetourObstacleAvoidance.h>
#include <DetourProximityGrid.h>

#include <vector>

#include "platform/math/Math.h"
#include "platform/nav/RuntimeMesh.h"

namespace platform {
class NavMeshAgent;
class NavMeshObstacle;
}  // namespace platform

namespace platform::nav {

struct AgentCore;

/// An obstacle's outline in world space for one step.
struct ObstacleShape {
    bool box = true;                  ///< box, else an upright capsule (a circle from above)
    Vector3 center{0.0f};             ///< world centre
    Vector3 axisX{1.0f, 0.0f, 0.0f};  ///< box's horizontal side direction
    Vector3 axisZ{0.0f, 0.0f, 1.0f};  ///< box's horizontal front direction
    float halfX = 0.5f;               ///< box half-size along axisX
    float halfZ = 0.5f;               ///< box half-size along axisZ
    float radius = 0.5f;              ///< capsule radius
    float bottom = 0.0f;              ///< lowest world height
    float top = 0.0f;                 ///< highest world height
    Vector3 velocity{0.0f};           ///< world velocity
};

/// The per-frame agent work of one navigation service.
class AgentSimulation {
  public:
    AgentSimulation();
    ~AgentSimulation();
    AgentSimulation(const AgentSimulation&) = delete;
    AgentSimulation& operator=(const AgentSimulation&) = delete;

    /// Computes every pending path.
    void computeRequestedPaths(RuntimeMesh& mesh, const std::vector<NavMeshAgent*>& agents);
    /// Advances every agent by `dt` seconds.
    void step(RuntimeMesh* mesh, const std::vector<NavMeshAgent*>& agents,
              const std::vector<NavMeshObstacle*>& obstacles, float dt);
    /// Writes the agent's position to its object (when it moves its object) and notes it.
    static void writeTransform(NavMeshAgent& agent);
    /// Brings an agent on the mesh to `at`: walked over the surface, or placed anew (asking
    /// for its destination again) after a jump of more than 2 m.
    static void moveAgentTo(RuntimeMesh& mesh, NavMeshAgent& agent, const Vector3& at);

  private:
    void trackObstacles(const std::vector<NavMeshObstacle*>& obstacles, float dt);
    void follow(RuntimeMesh& mesh, NavMeshAgent& agent);
    void prepare(RuntimeMesh& mesh, NavMeshAgent& agent, float dt);
    void findNeighbours(int self);
    void avoid(RuntimeMesh& mesh, NavMeshAgent& agent);
    void integrate(NavMeshAgent& agent, float dt);
    void separate(int self);
    void finish(RuntimeMesh& mesh, NavMeshAgent& agent, float dt);
    void ensureGrid(int agents);

    dtObstacleAvoidanceQuery* avoidance_ = nullptr;
    dtProximityGrid* grid_ = nullptr;
    int gridAgents_ = 0;  // agents the grid has room for
    std::vector<ObstacleShape> shapes_;
    std::vector<NavMeshAgent*> active_;  // agents on the mesh this step
    struct Due {
        int index;  // in active_
        float dt;   // seconds since the agent's last step
    };
    std::vector<Due> due_;  // those of active_ that step this frame
    std::vector<Vector3> pushes_;
};

}  // namespace platform::nav
