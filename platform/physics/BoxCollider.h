#pragma once

#include "platform/physics/Collider.h"

namespace platform {

/// A box collider: `size` along the object's axes around `center`, in the object's space.
class BoxCollider final : public Collider {
  public:
    BoxCollider() = default;
    /// A box of `size` around `center`.
    explicit BoxCollider(const Vector3& size, const Vector3& center = Vector3(0.0f));

    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& center);
    /// Full size along each axis; negative components are taken as their magnitude.
    const Vector3& size() const { return size_; }
    void setSize(const Vector3& size);

    ColliderShape shape() const override;

  private:
    Vector3 center_{0.0f};
    Vector3 size_{1.0f};
};

}  // namespace platform
