/*
 * Keeps the on-screen control values in statics, gates get-in and get-out presses with one shared
 * timer, and offers the button handlers by name. Buttons write the statics; the callback installed
 * in `Awake` copies them into a `DriveInput` on each read. `Update` must keep running for the
 * timer to reach 0 and let the next press through.
 */
#include "game/state/GameControl.h"

#include "game/state/AIContoller.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/kits/vehicle/DriveInput.h"

namespace game {

void GameControl::Awake() {
    manager = this;
    // The callback captures nothing and looks `manager` up on each read, so it follows whichever
    // component is current. With none, `touch` is false while the static values still pass
    // through.
    platform::DriveInputSource::install(world().services()).read = [] {
        platform::DriveInput input;
        const GameControl* current = manager.get();
        input.touch = current && current->controlMode == ControlMode::touch;
        input.accelFwd = accelFwd;
        input.accelBack = accelBack;
        input.steerAmount = steerAmount;
        input.brake = brake;
        input.shift = shift;
        return input;
    };
}

void GameControl::Start() {
    if (AIContoller* registry = AIContoller::manager.get()) {
        vehicleCamera = registry->vehicleCamera;
    }
}

void GameControl::Update() {
    drivingTimer -= time().deltaTime;
    // Clamping gives exactly 0, which the equality tests below rely on: 0.01 left minus a 0.02
    // frame becomes 0, not -0.01.
    if (drivingTimer < 0.0f) {
        drivingTimer = 0.0f;
    }
}

void GameControl::GetInVehicle() {
    // Both presses share the timer: after a get-in sets it to 3 seconds, a get-out one second
    // later is ignored.
    if (drivingTimer == 0.0f) {
        driving = true;
        drivingTimer = kDrivingLockout;
    }
}

void GameControl::GetOutVehicle() {
    if (drivingTimer == 0.0f) {
        driving = false;
        drivingTimer = kDrivingLockout;
    }
}

bool GameControl::playerControlsShown() {
    const GameControl* current = manager.get();
    const platform::GameObject* controls = current ? current->playerControls.get() : nullptr;
    return !controls || controls->activeInHierarchy();
}

void GameControl::CameraSwitch() {
    // The camera's type lives with the cameras; its switch-view step is reached by name so
    // this folder does not depend on that one.
    auto* camera =
        static_cast<platform::Behaviour*>(platform::resolveHandle(vehicleCamera.handle()));
    if (!camera) {
        platform::Log::Warning("GameControl: CameraSwitch with no vehicle camera");
        return;
    }
    if (!camera->callOperation("NextSwitchView")) {
        platform::Log::Warning("GameControl: the vehicle camera has no NextSwitchView");
    }
}

const platform::OperationTable* GameControl::operations() const {
    static const platform::OperationTable table{
        {"GetInVehicle", &GameControl::GetInVehicle},
        {"GetOutVehicle", &GameControl::GetOutVehicle},
        {"Jumping", &GameControl::Jumping},
        {"shootBtn", &GameControl::shootBtn},
        {"shootStop", &GameControl::shootStop},
        {"CameraSwitch", &GameControl::CameraSwitch},
    };
    return &table;
}

}  // namespace game
