#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Transform.h"

namespace platform {
class Animator;
class Collider;
}  // namespace platform

namespace game {

class SoundManger;
class ThirdPersonUserControl;

/// The player's health and body contacts: watches `GlobalConstant::playerHealth` and ends the
/// game once when it reaches 0, takes melee hits from pedestrians' hands, picks up health
/// bags and money, and tells whether the player stands in a gun-shop area.
class HealthController : public platform::Behaviour {
  public:
    float HP = 100.0f;                           ///< copy of the shared health, every frame
    platform::Ref<platform::Animator> animator;  ///< the character's animator, fetched at start
    platform::Ref<ThirdPersonUserControl> controler;  ///< player control, fetched at start
    platform::Prefab bloodparticle;  ///< blood effect where a melee hit lands (scene)
    platform::Ref<platform::Transform> particlePos;  ///< where the blood shows (scene)
    platform::Ref<SoundManger> soundManager;         ///< the scene's sound manager, found at start
    std::vector<int> coins{20, 30, 40};              ///< possible values of one money pickup
    /// The in-game shop (a behaviour that is a `ShopMoneyLabel`), found at start; null in a
    /// scene without one.
    platform::Ref<platform::Behaviour> gamePlayStore;
    bool isDead = false;  ///< the death sequence has run

    /// Fetches its parts, finds the sound manager and the shop, and starts at full health.
    void Start() override;
    /// The death watch.
    void Update() override;
    /// Melee hits, health bags and money.
    void OnTriggerEnter(platform::Collider& other) override;
    /// Gun-shop areas.
    void OnTriggerStay(platform::Collider& other) override;
    /// Leaving any trigger clears the gun-shop flag.
    void OnTriggerExit(platform::Collider& other) override;

    /// Plays the dead animation and switches player control off.
    void PlayerDead();
    /// Switches the animator, the capsule, the motor and player control back on.
    void RecoverPlayer();

    const platform::OperationTable* operations() const override;

  private:
    void takeMeleeHit();
    void pickUpHealthBag(platform::GameObject& bag);
    void pickUpMoney(platform::GameObject& money);
};

}  // namespace game
