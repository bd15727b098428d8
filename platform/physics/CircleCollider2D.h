#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

/// A circle of `radius` around the offset; the larger of the x and y scales applies.
class CircleCollider2D final : public Collider2D {
  public:
    CircleCollider2D() = default;
    /// A circle of `radius`.
    explicit CircleCollider2D(float radius) : radius_(radius) {}

    float radius() const { return radius_; }
    void setRadius(float radius) { radius_ = radius; }
    bool OverlapPoint(const Vector2& point) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace platform
