#pragma once

#include "platform/physics/Collider.h"

namespace platform {

/// A sphere collider; the largest scale component applies to the radius.
class SphereCollider final : public Collider {
  public:
    SphereCollider() = default;
    /// A sphere of `radius` around `center`.
    explicit SphereCollider(float radius, const Vector3& center = Vector3(0.0f));

    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& center);
    /// Radius; a negative value is refused with a log line.
    float radius() const { return radius_; }
    void setRadius(float radius);

    ColliderShape shape() const override;

  private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace platform
