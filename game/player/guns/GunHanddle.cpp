#include "game/player/guns/GunHanddle.h"

#include "game/player/guns/WeaponController.h"
#include "game/state/GameControl.h"
#include "game/state/GlobalConstant.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/CrossPlatformInput.h"

namespace game {

void GunHanddle::Start() {
    weapon = GetComponentInChildren<WeaponController>(true);
    if (!weapon) {
        platform::Log::Warning("GunHanddle on " + name() +
                               ": no WeaponController among its children");
    }
    if (!GameControl::manager) {
        platform::Log::Warning("GunHanddle on " + name() +
                               ": no GameControl in the scene, so no input mode to read");
    }
    input_ = world().services().find<platform::Input>();
    if (!input_) {
        platform::Log::Warning("GunHanddle on " + name() + ": no input in this world");
    }
}

void GunHanddle::Update() {
    WeaponController* controller = weapon.get();
    GameControl* control = GameControl::manager.get();
    // Once the play is over the player's guns stay silent, whatever is held.
    if (!controller || !input_ || !control || GlobalConstant::isGameOver) {
        return;
    }
    // At the wheel the hands are on the controls: the game controller's right trigger is the
    // throttle and Q changes gear there, so neither fires nor switches the gun, and an empty
    // gun does not pause the drive with the out-of-ammunition panel.
    if (GlobalConstant::isOnVehicle) {
        GlobalConstant::firtFireTime = kFirstShotDelay;
        return;
    }
    // Under a store or the help panel the fire and switch inputs are hidden with the HUD.
    if (!GameControl::playerControlsShown()) {
        GlobalConstant::firtFireTime = kFirstShotDelay;
        return;
    }
    // Under a pausing panel (pause, help, out of ammunition) the world stands still, and so
    // do the guns: the out-of-ammunition panel otherwise changed the gun behind it on Q.
    if (GlobalConstant::isPause) {
        GlobalConstant::firtFireTime = kFirstShotDelay;
        return;
    }
    switch (control->controlMode) {
        case ControlMode::simple:
            simpleInput(*input_, *controller);
            break;
        case ControlMode::touch:
            touchInput(*input_, *controller);
            break;
    }
}

void GunHanddle::simpleInput(const platform::Input& input, WeaponController& controller) const {
    if (input.GetKey(platform::KeyCode::V)) {
        controller.LaunchWeapon();
    } else {
        GlobalConstant::firtFireTime = kFirstShotDelay;
    }
    // One gun a press, as the on-screen button steps: a key press lasts several frames, and
    // stepping on each of them landed a tap on whichever gun the frame count happened to give.
    if (input.GetKeyDown(platform::KeyCode::Q)) {
        GlobalConstant::isSwitchButtonPress = true;
        controller.SwitchWeapon();
    }
}

void GunHanddle::touchInput(const platform::Input& input, WeaponController& controller) const {
    // Outside gun mode nothing below runs, so the first-shot delay also keeps its last value.
    if (!GlobalConstant::isShootControlOn) {
        return;
    }
    const platform::CrossPlatformInput touch(input);
    if (touch.GetButton("Fire1")) {
        controller.LaunchWeapon();
    } else {
        GlobalConstant::firtFireTime = kFirstShotDelay;
    }
    if (touch.GetButtonDown("switchGun")) {
        GlobalConstant::isSwitchButtonPress = true;
        controller.SwitchWeapon();
    }
}

}  // namespace game
