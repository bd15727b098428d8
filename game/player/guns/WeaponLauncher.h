#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/kits/weapons/WeaponLauncher.h"

namespace game {

/// One gun of the player or of an armed character. The kit's launcher with the game's
/// rules: the shared ammunition pool and first-shot delay for the player's guns, the
/// gun-state signals of the shared record, and for a character's gun aiming at its target
/// and taking `HpDecRatioPlayer` from the player's health on every shot that can reach.
class WeaponLauncher : public platform::WeaponLauncher {
  public:
    bool isAIWeapon = false;                             ///< the gun of a non-player character
    bool ispistol = false;                               ///< a pistol (copied to `isPistol`)
    platform::Ref<platform::GameObject> AITargetFinder;  ///< what a character's gun fires at
    platform::Prefab boolParticle;  ///< blood shown where a character's shot hurts the player

    /// Seconds the blood of a hit on the player stays.
    static constexpr float kBloodLifeTime = 1.0f;

    /// A character's gun finds the first object carrying its first target tag.
    void Start() override;
    /// Nothing while paused, in a guide text or after game over; otherwise the kit's work.
    void Update() override;
    /// One shot attempt under the game's rules; a player's gun fires none after game over.
    void Shoot() override;

  protected:
    void onReloadStarted() override;
    void onReloadFinished() override;

  private:
    /// A character's gun: `AITargetFinder` ← the first object carrying its first target tag.
    void findTarget();
    /// A player's gun: turns the launcher from `barrel` to the point under the crosshair.
    void aimAtCrosshair(const Barrel& barrel);
    /// The direction of one projectile; for a character's gun, also the hit on the player.
    platform::Vector3 aimAndHurt();
};

}  // namespace game
