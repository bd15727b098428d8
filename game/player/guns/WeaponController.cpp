/*
 * Chooses which launcher of a character is live and fires it. Waking loads the player's owned
 * guns; the routine started on enable then runs once a frame, applies a pending mode switch, marks
 * the current launcher active and fires it while the shared shoot flag is set. The next-gun step
 * and the mode switch both take CurrentWeapon from a freshly read owned list.
 */
#include "game/player/guns/WeaponController.h"

#include "game/player/guns/WeaponLauncher.h"
#include "game/state/Data.h"
#include "game/state/GameControl.h"
#include "game/state/GlobalConstant.h"
#include "platform/core/Log.h"

namespace game {

void WeaponController::Awake() {
    platform::WeaponController::Awake();
    if (!isPlayer) {
        return;
    }
    purchaseWeaponList = Data::Instance().GetPurchaseItemList();
    if (!purchaseWeaponList.empty()) {
        if (platform::TouchController* touch = touchControl.get()) {
            touch->setHidden(kSwitchToGunZone, false);
            touch->setButtonEnabled(kSwitchToGunZone, true);
        } else {
            platform::Log::Warning("WeaponController " + name() +
                                   ": no touch controller to offer the switch-to-gun button");
        }
    }
}

void WeaponController::OnEnable() {
    StartCoroutine(everyFrame());
}

void WeaponController::Update() {
    copyPistolFlag();
}

void WeaponController::LaunchWeapon(int index) {
    if (GlobalConstant::isguide) {
        return;
    }
    platform::WeaponController::LaunchWeapon(index);
}

void WeaponController::SwitchWeapon() {
    purchaseWeaponList = Data::Instance().GetPurchaseItemList();
    if (purchaseWeaponList.empty()) {
        platform::Log::Info("No gun owned: the next-gun input has nothing to select");
        return;
    }
    const int last = static_cast<int>(purchaseWeaponList.size()) - 1;
    // temp is a position in the owned list, not a gun number: with guns 4, 7 and 9, temp 0 steps
    // to 1 and selects gun 7, and temp 2 wraps to gun 4. A temp past the end of a shorter list
    // also restarts at 0.
    if (temp < last) {
        ++temp;
    } else {
        temp = 0;
    }
    CurrentWeapon = purchaseWeaponList[static_cast<std::size_t>(temp)];
    selectCurrent();
    GlobalConstant::CurrrentGun = CurrentWeapon;
}

WeaponLauncher* WeaponController::GetCurrentWeapon() const {
    return dynamic_cast<WeaponLauncher*>(platform::WeaponController::GetCurrentWeapon());
}

platform::Routine WeaponController::everyFrame() {
    for (;;) {
        copyPistolFlag();
        // Every launcher is cleared first, so a gun that was just switched away from does not stay
        // active.
        for (const platform::Ref<platform::WeaponLauncher>& launcher : WeaponLists) {
            if (launcher) {
                launcher->OnActive = false;
            }
        }
        // The request is cleared even when no gun is owned, so it is acted on once. Handling it
        // before the lookup below makes the chosen gun active in the same frame.
        if (isPlayer && GlobalConstant::isChangeControllToFire) {
            purchaseWeaponList = Data::Instance().GetPurchaseItemList();
            GlobalConstant::isChangeControllToFire = false;
            if (!purchaseWeaponList.empty()) {
                CurrentWeapon = purchaseWeaponList.front();
            }
        }
        if (platform::WeaponLauncher* current = platform::WeaponController::GetCurrentWeapon()) {
            current->OnActive = true;
        }
        if (GameControl::isShooting && !WeaponLists.empty()) {
            platform::WeaponController::LaunchWeapon();
        }
        co_await platform::NextFrame{};
    }
}

void WeaponController::copyPistolFlag() const {
    // isPistol is one flag shared by all controllers, so a character's gun must not overwrite the
    // player's value.
    if (WeaponLauncher* current = GetCurrentWeapon(); current && !current->isAIWeapon) {
        GlobalConstant::isPistol = current->ispistol;
    }
}

}  // namespace game
