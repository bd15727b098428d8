#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace game {

/// The muzzle flash of one of the player's guns and how often it may blink, indexed by gun.
struct FireMuzzulle {
    platform::Ref<platform::GameObject> firMuzzul;  ///< flash shown at the gun's barrel
    float fireRate = 0.1f;                          ///< fewest seconds between two flashes
};

}  // namespace game
