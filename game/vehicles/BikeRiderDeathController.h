#pragma once

#include "game/state/StatusInGame.h"
#include "platform/core/Behaviour.h"

namespace game {

/// On a bike rider's hit collider: a shot that lands on the rider (the follow camera sets
/// `isDead`) takes the bike's hit points to 0, and the bike then drops its rider. Defined here
/// in full so the camera can mark a rider without depending on the vehicles library.
class BikeRiderDeathController : public platform::Behaviour {
  public:
    platform::Ref<StatusInGame> status;  ///< the bike's hit-point record
    bool isDead = false;                 ///< set when the rider is shot

    void Update() override {
        if (!isDead) {
            return;
        }
        isDead = false;
        if (StatusInGame* bike = status.get()) {
            bike->hp = 0.0f;
        }
    }
};

}  // namespace game
