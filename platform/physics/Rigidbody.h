#pragma once

#include <functional>
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace platform {

namespace physics {
struct BodyRecord;
struct Impl;
}  // namespace physics

/// How `AddForce` and `AddTorque` apply their vector.
enum class ForceMode {
    Force,           ///< newtons (or N·m), integrated over the next physics step; uses mass
    Acceleration,    ///< m/s² over the next step, whatever the mass
    Impulse,         ///< N·s (or N·m·s) applied at once at the next step; uses mass
    VelocityChange,  ///< m/s (or rad/s) added at the next step, whatever the mass
};

/// How the transform of a dynamic body is shown between physics steps.
enum class RigidbodyInterpolation {
    None,         ///< the transform holds the pose of the last step
    Interpolate,  ///< blends the last two steps' poses (lags up to one step, smooth)
    Extrapolate,  ///< projects the last pose ahead with the body's velocity
};

/// Bits that freeze a body's motion along world axes (values as the game's data uses them).
struct RigidbodyConstraints {
    enum : int {
        None = 0,
        FreezePositionX = 2,
        FreezePositionY = 4,
        FreezePositionZ = 8,
        FreezeRotationX = 16,
        FreezeRotationY = 32,
        FreezeRotationZ = 64,
        FreezePosition = 14,
        FreezeRotation = 112,
        FreezeAll = 126,
    };
};

/// A body moved by physics: gravity, forces, velocities and contacts (dynamic), or by its
/// transform or MovePosition (kinematic, pushing dynamic bodies out of its way). Its shape is
/// made of the enabled solid colliders on its object and its descendants that have no nearer
/// rigid body. The centre of mass is the volume-weighted centre of those colliders.
/// Disabling the component takes the body out of the simulation.
class Rigidbody final : public Behaviour {
  public:
    ~Rigidbody() override;

    /// Mass in kilograms (1 by default); values that are not above 0 are refused.
    float mass() const { return mass_; }
    void setMass(float mass);
    /// Linear drag: velocity shrinks by 1/(1 + drag·dt) per step (0 by default).
    float drag() const { return drag_; }
    void setDrag(float drag);
    /// Angular drag, the same rule for rotation (0.05 by default).
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    /// Whether world gravity acts on the body.
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    /// Whether the body follows its transform instead of forces (infinite mass for others).
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    /// Called after each change of `isKinematic`, with the new value, so a component that
    /// cares need not ask every step.
    std::function<void(bool kinematic)> onKinematicChanged;
    /// How the transform shows the body between steps.
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation interpolation) { interpolation_ = interpolation; }
    /// Frozen axes, a combination of RigidbodyConstraints bits.
    int constraints() const { return constraints_; }
    void setConstraints(int constraints);
    /// Whether all three rotation axes are frozen (characters stay upright).
    bool freezeRotation() const;
    void setFreezeRotation(bool freeze);

    /// Linear velocity in m/s (kinematic: the speed its transform moved at in the last step).
    Vector3 velocity() const;
    /// Sets the velocity of a dynamic body at once and wakes it; ignored while kinematic.
    void setVelocity(const Vector3& velocity);
    /// Angular velocity in radians per second about world axes.
    Vector3 angularVelocity() const;
    void setAngularVelocity(const Vector3& velocity);
    /// World position and rotation of the body (its object's pose at the last step).
    Vector3 position() const;
    Quaternion rotation() const;
    /// World position of the centre of mass.
    Vector3 worldCenterOfMass() const;

    /// Adds a force through the centre of mass, applied at the next physics step.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Adds a torque about world axes, applied at the next physics step.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Adds a force acting at a world point (a force plus the torque it makes).
    void AddForceAtPosition(const Vector3& force, const Vector3& position,
                            ForceMode mode = ForceMode::Force);
    /// Moves the body to `position` during the next step: a kinematic body travels there
    /// (and pushes what is in the way), a dynamic one is placed there.
    void MovePosition(const Vector3& position);
    /// Turns the body to `rotation` during the next step, like MovePosition.
    void MoveRotation(const Quaternion& rotation);
    /// Whether physics has put the body to rest (it wakes when touched or moved).
    bool IsSleeping() const;
    /// Wakes a resting body.
    void WakeUp();
    /// Puts the body to rest until something touches or moves it.
    void Sleep();

    /// Joins the world's physics.
    void OnEnable() final;
    /// Leaves it.
    void OnDisable() final;

  private:
    friend struct physics::Impl;
    void settingsChanged();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    int constraints_ = RigidbodyConstraints::None;
    // Velocities kept while the body is not simulated; handed over when it joins.
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};
    // Forces gathered for the next step, by how they scale with mass.
    Vector3 force_{0.0f};                  // N
    Vector3 acceleration_{0.0f};           // m/s²
    Vector3 impulse_{0.0f};                // N·s
    Vector3 velocityChange_{0.0f};         // m/s
    Vector3 torque_{0.0f};                 // N·m
    Vector3 angularAcceleration_{0.0f};    // rad/s²
    Vector3 angularImpulse_{0.0f};         // N·m·s
    Vector3 angularVelocityChange_{0.0f};  // rad/s
    std::optional<Vector3> movePosition_;
    std::optional<Quaternion> moveRotation_;
    physics::BodyRecord* record_ = nullptr;  // set while registered with a physics world
};

}  // namespace platform
