#pragma once

#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Math.h"

namespace platform {

class Transform;

/// Turns a character's head toward a point of interest after the animation has posed it:
/// the `target` transform when set, else the point given to `LookAt`. The turn stays within
/// yaw and pitch limits of the head's animated pose and is smoothed; with nothing to look at
/// (no target, or one too far or behind) the head blends back, and it does so too when the
/// component is disabled. The head's forward axis is its local +Z.
class HeadLook : public Behaviour {
  public:
    /// Looks at a fixed world point while no `target` transform is set.
    void LookAt(const Vector3& point) { point_ = point; }
    /// Forgets the point given to `LookAt`.
    void ClearLookAt() { point_.reset(); }
    /// The world point looked at now, if any (the target's position, else the point).
    std::optional<Vector3> pointOfInterest() const;
    /// Current turn of the head away from its animated pose, degrees (right and up positive).
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

    Ref<Transform> head;           ///< the head bone turned
    Ref<Transform> target;         ///< what to look at; overrides `LookAt`
    float m_MaxYaw = 70.0f;        ///< furthest turn left or right, degrees
    float m_MaxPitchUp = 30.0f;    ///< furthest look up, degrees
    float m_MaxPitchDown = 40.0f;  ///< furthest look down, degrees
    float m_GiveUpAngle = 120.0f;  ///< a point further round than this is let go of
    float m_MaxDistance = 25.0f;   ///< points further away are let go of, m
    float m_Speed = 6.0f;          ///< smoothing rate, per second (higher is snappier)

    void LateUpdate() override;
    void OnDisable() override;

  private:
    void refreshBase(const Transform& headTransform);
    void desiredAngles(const Transform& headTransform, float& yaw, float& pitch) const;
    void approach(Transform& headTransform, float yaw, float pitch, float dt);
    Routine blendBack();

    std::optional<Vector3> point_;
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
    Quaternion base_{1.0f, 0.0f, 0.0f, 0.0f};     // the head's pose before our turn
    Quaternion written_{1.0f, 0.0f, 0.0f, 0.0f};  // what we last wrote, to see re-posing
    bool baseKnown_ = false;
};

}  // namespace platform
