#pragma once

#include <span>
#include <string>

#include "platform/core/Services.h"
#include "platform/math/Math.h"

namespace platform {

class GameObject;
class World;

/// The weapon kit's shared target finder, one per world as a service: picks the nearest
/// active object carrying one of a set of tags inside a cone in front of a shooter.
class TargetFinder final : public Service {
  public:
    /// Creates the world's finder, or returns the existing one.
    static TargetFinder& install(World& world);

    explicit TargetFinder(World& world) : world_(&world) {}

    /// The nearest object tagged with one of `tags` within `maxDistance` metres of `origin`
    /// and within `maxAngle` degrees of `forward`, or nullptr.
    GameObject* FindTarget(const Vector3& origin, const Vector3& forward,
                           std::span<const std::string> tags, float maxDistance,
                           float maxAngle) const;

  private:
    World* world_;
};

}  // namespace platform
