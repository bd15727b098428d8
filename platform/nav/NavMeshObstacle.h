#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace platform {

class NavMeshService;
namespace nav {
class AgentSimulation;
}

/// A box or upright capsule that agents steer around while the obstacle is enabled on an
/// active object. It does not change the mesh: agents keep their paths and avoid the shape
/// locally (a capsule as a circle, a box as a row of circles covering it), and are pushed
/// out of its exact outline when they touch it. A box turns with its object's heading only
/// (it is treated as upright).
class NavMeshObstacle final : public Behaviour {
  public:
    /// The obstacle's outline.
    enum class Shape { Box, Capsule };

    Shape shape = Shape::Box;  ///< box or capsule
    Vector3 center{0.0f};      ///< centre in the object's space
    Vector3 size{1.0f};        ///< box size in the object's space
    float radius = 0.5f;       ///< capsule radius, object space
    float height = 2.0f;       ///< capsule height, object space

    /// World velocity of the obstacle as the agents saw it move on their last step.
    Vector3 velocity() const { return velocity_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class NavMeshService;
    friend class nav::AgentSimulation;

    void leaveService();

    NavMeshService* service_ = nullptr;  // set while registered
    Vector3 lastPosition_{0.0f};
    bool seen_ = false;  // whether lastPosition_ holds a position from an earlier step
    Vector3 velocity_{0.0f};
};

}  // namespace platform
