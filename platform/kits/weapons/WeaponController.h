#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace platform {

class WeaponLauncher;

/// The launchers one character carries and which of them is current. It collects the
/// launchers below its own object when it wakes, in hierarchy order, and hands them its
/// target tags (again at start, with the crosshair switch).
class WeaponController : public Behaviour {
  public:
    std::vector<std::string> TargetTag{"Enemy"};   ///< valid targets, handed to every launcher
    std::vector<Ref<WeaponLauncher>> WeaponLists;  ///< the launchers, collected when it wakes
    int CurrentWeapon = 0;                         ///< index of the current launcher
    bool ShowCrosshair = false;                    ///< handed to every launcher
    bool HideNoUse = false;  ///< hide the models of the launchers that are not current

    ~WeaponController() override;

    /// Makes launcher `index` current and pulls its trigger (nothing when there is none).
    virtual void LaunchWeapon(int index);
    /// Pulls the current launcher's trigger (nothing when there is none).
    virtual void LaunchWeapon();
    /// Makes the next launcher current, wrapping to the first.
    virtual void SwitchWeapon();
    /// The current launcher, or nullptr when `CurrentWeapon` is out of range or its slot empty.
    WeaponLauncher* GetCurrentWeapon() const;
    /// Switches every renderer and effect below `weapon` on (`show`) or off.
    void HideWeapon(GameObject& weapon, bool show);

    void Awake() override;
    void Start() override;

  protected:
    /// Marks launcher `CurrentWeapon` as the active one and, with `HideNoUse`, shows only its
    /// model.
    void selectCurrent();
};

}  // namespace platform
