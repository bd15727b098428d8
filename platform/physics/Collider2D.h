#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace platform {

class PhysicsWorld;

/// Base of the flat colliders of the x/y plane, used for picking on screen-aligned layouts
/// (`PhysicsWorld::OverlapPoint2D`). They take no part in 3D physics or contacts. The
/// object's position, rotation about z and x/y scale apply; z is ignored.
class Collider2D : public Behaviour {
  public:
    ~Collider2D() override;

    /// Offset of the shape's centre in the object's own x/y space.
    const Vector2& offset() const { return offset_; }
    void setOffset(const Vector2& offset) { offset_ = offset; }
    /// Whether the world point (x, y) lies inside or on the shape.
    virtual bool OverlapPoint(const Vector2& point) const = 0;

    /// Joins the world's 2D queries.
    void OnEnable() final;
    /// Leaves them.
    void OnDisable() final;

  protected:
    Collider2D() = default;

  private:
    friend class PhysicsWorld;
    Vector2 offset_{0.0f};
    PhysicsWorld* registeredIn_ = nullptr;
};

}  // namespace platform
