#pragma once

#include "platform/core/Behaviour.h"
#include "platform/physics/BoundingBox.h"
#include "platform/physics/ColliderShape.h"

namespace platform {

class Rigidbody;
namespace physics {
struct ColliderRecord;
struct Impl;
}  // namespace physics

/// Base of the 3D colliders. A collider takes part in physics while it is enabled and its
/// object active. It belongs to the nearest rigid body on its object or an ancestor (as one
/// part of that body's shape); without one it is static. The object's scale applies to its
/// size. A trigger collider does not push anything: it reports overlaps instead.
class Collider : public Behaviour {
  public:
    ~Collider() override;

    /// Whether the collider is a trigger volume.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    /// The rigid body the collider is part of (on its object or an ancestor), or nullptr.
    Rigidbody* attachedRigidbody() const;
    /// World-space box around the collider at its transform's current pose.
    BoundingBox bounds() const;
    /// The collider's geometry in its object's space, before scale.
    virtual ColliderShape shape() const = 0;

    /// Joins the world's physics.
    void OnEnable() final;
    /// Leaves it; contacts end without exit callbacks.
    void OnDisable() final;

  protected:
    Collider() = default;
    /// Tells the physics world that the geometry changed.
    void shapeChanged();

  private:
    friend struct physics::Impl;
    bool isTrigger_ = false;
    physics::ColliderRecord* record_ = nullptr;  // set while registered with a physics world
};

}  // namespace platform
