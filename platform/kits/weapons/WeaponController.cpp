/*
 * Gathers a character's launchers and routes trigger pulls to the current one. Awake fills
 * WeaponLists, Start hands out the settings again, and LaunchWeapon and SwitchWeapon then work
 * through the CurrentWeapon index into that list.
 */
#include "platform/kits/weapons/WeaponController.h"

#include "platform/kits/weapons/WeaponLauncher.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"

namespace platform {

WeaponController::~WeaponController() = default;

void WeaponController::LaunchWeapon(int index) {
    // Stored unchecked: GetCurrentWeapon turns an index out of range into nullptr, and then
    // nothing fires.
    CurrentWeapon = index;
    LaunchWeapon();
}

void WeaponController::LaunchWeapon() {
    if (WeaponLauncher* launcher = GetCurrentWeapon()) {
        launcher->Shoot();
    }
}

void WeaponController::SwitchWeapon() {
    // An empty list would make the modulo below divide by zero. With three launchers, index 2
    // wraps to 0.
    if (WeaponLists.empty()) {
        return;
    }
    CurrentWeapon = (CurrentWeapon + 1) % static_cast<int>(WeaponLists.size());
    selectCurrent();
}

WeaponLauncher* WeaponController::GetCurrentWeapon() const {
    if (CurrentWeapon < 0 || CurrentWeapon >= static_cast<int>(WeaponLists.size())) {
        return nullptr;
    }
    return WeaponLists[static_cast<std::size_t>(CurrentWeapon)].get();
}

void WeaponController::HideWeapon(GameObject& weapon, bool show) {
    for (MeshRenderer* renderer : weapon.GetComponentsInChildren<MeshRenderer>(true)) {
        // The component switches change but the object is not deactivated, so a hidden launcher
        // can go on reloading.
        renderer->setEnabled(show);
    }
    for (ParticleEffect* effect : weapon.GetComponentsInChildren<ParticleEffect>(true)) {
        effect->setEnabled(show);
    }
}

void WeaponController::Awake() {
    WeaponLists.clear();
    for (WeaponLauncher* launcher : gameObject().GetComponentsInChildren<WeaponLauncher>(true)) {
        launcher->TargetTag = TargetTag;
        WeaponLists.emplace_back(launcher);
    }
}

void WeaponController::Start() {
    for (const Ref<WeaponLauncher>& ref : WeaponLists) {
        if (WeaponLauncher* launcher = ref.get()) {
            // A copy, so later changes to the controller's tags do not reach the launchers by
            // themselves.
            launcher->TargetTag = TargetTag;
            launcher->ShowCrosshair = ShowCrosshair;
        }
    }
}

void WeaponController::selectCurrent() {
    for (std::size_t i = 0; i < WeaponLists.size(); ++i) {
        WeaponLauncher* launcher = WeaponLists[i].get();
        // Empty slots are skipped but keep their place, so i still matches CurrentWeapon.
        if (!launcher) {
            continue;
        }
        const bool current = static_cast<int>(i) == CurrentWeapon;
        launcher->OnActive = current;
        if (HideNoUse) {
            HideWeapon(launcher->gameObject(), current);
        }
    }
}

}  // namespace platform
