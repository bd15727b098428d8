#pragma once

#include <vector>

#include "platform/core/Routine.h"
#include "platform/kits/TouchController.h"
#include "platform/kits/weapons/WeaponController.h"

namespace game {

class WeaponLauncher;

/// The launchers one armed character carries. For the player it offers only the guns the
/// player owns (the saved owned-gun list, read again on every mode switch and next-gun step),
/// and its per-frame routine fires the current gun while the on-screen shoot flag is held.
class WeaponController : public platform::WeaponController {
  public:
    std::vector<int> purchaseWeaponList;  ///< the player's owned guns, in purchase order
    platform::Ref<platform::TouchController> touchControl;  ///< player: zone 2 is switch-to-gun
    bool isPlayer = false;                                  ///< the player's controller
    int temp = 0;  ///< position in the owned list of the gun the next-gun input selected

    /// The touch zone that carries the switch-to-gun button.
    static constexpr int kSwitchToGunZone = 2;

    /// Collects the launchers; for the player reads the owned guns and offers the
    /// switch-to-gun button when there is one.
    void Awake() override;
    /// Starts the per-frame routine (again after the object was switched off and on, since
    /// switching it off ends the routine).
    void OnEnable() override;
    /// Copies the current player gun's pistol flag into the shared record.
    void Update() override;

    /// Makes launcher `index` current and fires it; nothing during a guide text.
    void LaunchWeapon(int index) override;
    /// The kit's `LaunchWeapon()`: fires the current launcher, when there is one.
    using platform::WeaponController::LaunchWeapon;
    /// The next owned gun, wrapping to the first.
    void SwitchWeapon() override;
    /// The current launcher, or nullptr.
    WeaponLauncher* GetCurrentWeapon() const;

  private:
    platform::Routine everyFrame();
    void copyPistolFlag() const;
};

}  // namespace game
