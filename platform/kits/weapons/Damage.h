#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/kits/weapons/ProjectileHit.h"

namespace platform {

/// What a projectile does where it strikes; sits on the projectile template beside its
/// `Projectile`. The kit's own rule shows the first effect at the point of impact, facing out
/// of the surface. A game replaces the rule by overriding `OnHit`.
class Damage : public Behaviour {
  public:
    std::vector<Prefab> Effect;          ///< effect templates shown on a hit
    float EffectLifeTime = 1.0f;         ///< seconds an effect stays
    Ref<GameObject> Owner;               ///< the shooter, handed over by the launcher
    std::vector<std::string> TargetTag;  ///< valid targets, handed over by the launcher

    ~Damage() override;

    /// Called once when the projectile strikes `hit`.
    virtual void OnHit(const ProjectileHit& hit);

  protected:
    /// Shows effect `index` through the shared pool for `lifeTime` seconds; false (with
    /// nothing shown) when there is no such effect or no pool.
    bool showEffect(std::size_t index, const Vector3& position, const Quaternion& rotation,
                    float lifeTime);
};

}  // namespace platform
