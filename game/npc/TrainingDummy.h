#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

namespace platform {
class Animator;
class CapsuleCollider;
class Collider;
class Rigidbody;
}  // namespace platform

namespace game {

class StatusInGame;

/// A temporary stand-in for the city's pedestrians until their behaviour is built: a person
/// who stands where placed, is hurt by the player's live punches and kicks, dies of a shot
/// (its hit points set to 0) and then falls as a ragdoll, drops a money bag and is removed
/// 10 s later, keeping the traffic manager's pedestrian count. The rules are the
/// pedestrians' own, so the player's parts can be played against it.
class TrainingDummy : public platform::Behaviour {
  public:
    platform::Ref<StatusInGame> status;  ///< its hit points (on the same object)
    platform::Prefab moneyBag;           ///< dropped at death

    void Start() override;
    /// A live punch or kick ("fightingOrgan" while the attack window is open) costs
    /// `GlobalConstant::hitPower` hit points.
    void OnTriggerEnter(platform::Collider& other) override;
    /// The death sequence; runs once.
    void Dead();

    bool isDead() const { return dead_; }

  private:
    platform::Routine watchHitPoints();

    bool dead_ = false;
};

}  // namespace game
