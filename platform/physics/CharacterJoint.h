#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace platform {

class Rigidbody;
namespace physics {
struct JointRecord;
struct Impl;
}  // namespace physics

/// A ball-and-socket joint with cone and twist limits, as ragdoll limbs use. It joins the
/// rigid body on its own object to `connectedBody` (or to the world when none was given) at
/// `anchor`; the bodies keep the relative pose they have when the joint forms. Swing may
/// reach `swing1Limit` about `swingAxis` and `swing2Limit` about the third axis; twist about
/// `axis` stays within ±`twistLimit` (all in degrees). Jointed bodies do not collide with
/// each other unless `enableCollision` is set. The joint waits while either body is not
/// simulated, and ends when the connected body is destroyed.
class CharacterJoint final : public Behaviour {
  public:
    ~CharacterJoint() override;

    /// The other body, or nullptr for a joint to the world.
    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody* body);
    /// Anchor point in the object's own space.
    const Vector3& anchor() const { return anchor_; }
    void setAnchor(const Vector3& anchor);
    /// Twist axis in the object's own space.
    const Vector3& axis() const { return axis_; }
    void setAxis(const Vector3& axis);
    /// First swing axis in the object's own space (made perpendicular to `axis`).
    const Vector3& swingAxis() const { return swingAxis_; }
    void setSwingAxis(const Vector3& axis);
    /// Limits in degrees, each within 0..180.
    float swing1Limit() const { return swing1Limit_; }
    float swing2Limit() const { return swing2Limit_; }
    float twistLimit() const { return twistLimit_; }
    void setLimits(float swing1, float swing2, float twist);
    /// Whether the two bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool enable);

    /// Joins the world's physics.
    void OnEnable() final;
    /// Leaves it.
    void OnDisable() final;

  private:
    friend struct physics::Impl;
    void changed();

    Ref<Rigidbody> connectedBody_;
    bool hasConnectedBody_ = false;  // a body was given: its destruction ends the joint
    Vector3 anchor_{0.0f};
    Vector3 axis_{1.0f, 0.0f, 0.0f};
    Vector3 swingAxis_{0.0f, 1.0f, 0.0f};
    float swing1Limit_ = 40.0f;
    float swing2Limit_ = 40.0f;
    float twistLimit_ = 20.0f;
    bool enableCollision_ = false;
    physics::JointRecord* record_ = nullptr;  // set while registered with a physics world
};

}  // namespace platform
