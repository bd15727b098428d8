#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/kits/weapons/ProjectileHit.h"
#include "platform/physics/Layers.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;
struct RaycastHit;

/// A fired shot. Without a rigid body it flies by its own `velocity`, and each physics step
/// casts a ray over the segment it is about to cover, so a fast shot cannot pass through a
/// thin wall between two steps. With a dynamic rigid body, physics moves it and the ray covers
/// the segment of the last step (contacts count too). The first collider that is not part of
/// its owner ends it: the body struck is pushed, every damage part on the projectile is told,
/// and the projectile goes back to the shared pool (or is destroyed when it did not come from
/// one). It also ends after `LifeTime` seconds of flight.
class Projectile : public Behaviour {
  public:
    Ref<GameObject> Owner;                ///< the shooter: its colliders are never struck
    std::vector<std::string> TargetTag;   ///< tags of valid targets, handed over by the launcher
    Vector3 velocity{0.0f};               ///< m/s, for a projectile without a rigid body
    float Mass = 1.0f;                    ///< kg: turns a launch force into speed
    float HitForce = 20.0f;               ///< impulse (N·s) given to a dynamic body struck
    float LifeTime = 3.0f;                ///< seconds of flight before it ends by itself
    bool UseGravity = false;              ///< whether gravity bends its path (no rigid body)
    int HitMask = kDefaultRaycastLayers;  ///< layers it can strike

    /// Sends it off: a dynamic rigid body starts with `inheritedVelocity` and is pushed by
    /// `force` (newtons over one physics step); otherwise `velocity` becomes the speed that
    /// push would give `Mass`, plus `inheritedVelocity`.
    void Launch(const Vector3& force, const Vector3& inheritedVelocity);
    /// Whether `object` is the owner or part of it.
    bool IsOwnedBy(const GameObject& object) const;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

  private:
    bool sweep(const Vector3& from, const Vector3& to, RaycastHit& hit) const;
    void strike(const ProjectileHit& hit);
    void finish();

    PhysicsWorld* physics_ = nullptr;
    Ref<Rigidbody> body_;
    Vector3 lastPosition_{0.0f};
    float age_ = 0.0f;
    bool spent_ = false;
};

}  // namespace platform
