#pragma once

#include "platform/kits/weapons/Damage.h"
#include "platform/math/Math.h"

namespace game {

/// The game's rule for a projectile's hit, in place of the kit's: a hit on the player takes
/// `HpDecRatioPlayer` from the player's health, a hit on a vehicle takes `HpDecRatioEnemy`
/// from its hit points (a hit on the bike the player rides takes 5 from the player's health
/// instead; other bikes are left alone), and anything else is left alone. `Effect[0]` is the blood
/// on the player, `Effect[1]` the spark on a vehicle.
class Damage : public platform::Damage {
  public:
    bool inVehicle = false;                  ///< the last hit was a vehicle
    platform::Vector3 effectPosition{0.0f};  ///< the hit object's position raised by 1

    /// Health the player loses when a projectile hits the bike the player rides.
    static constexpr float kBikeHitDamage = 5.0f;
    /// Seconds a hit effect stays.
    static constexpr float kEffectLifeTime = 1.0f;

    void OnHit(const platform::ProjectileHit& hit) override;
};

}  // namespace game
