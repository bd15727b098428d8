#pragma once

#include "platform/physics/Collider.h"

namespace platform {

/// A capsule collider: a cylinder with half-sphere ends along one of the object's axes.
/// `height` is the full length including both ends; a height below twice the radius makes a
/// sphere. The scale along the axis applies to the height, the larger of the two other scale
/// components to the radius.
class CapsuleCollider final : public Collider {
  public:
    /// Capsule axes.
    enum Direction { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() = default;
    /// A capsule of `radius` and `height` along `direction` around `center`.
    CapsuleCollider(float radius, float height, const Vector3& center = Vector3(0.0f),
                    Direction direction = Y);

    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& center);
    /// Radius; a negative value is refused with a log line.
    float radius() const { return radius_; }
    void setRadius(float radius);
    /// Full length; a negative value is refused with a log line.
    float height() const { return height_; }
    void setHeight(float height);
    /// Axis of the capsule.
    Direction direction() const { return direction_; }
    void setDirection(Direction direction);

    ColliderShape shape() const override;

  private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Direction direction_ = Y;
};

}  // namespace platform
