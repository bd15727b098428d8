/*
 * Turns touch zones into vehicle input every frame: pedals, steering and hand brake follow the
 * finger, while getting out and switching camera fire once per press.
 */
#include "game/ui/DrivingButtons.h"

#include "game/state/GameControl.h"

namespace game {

bool DrivingButtons::held(int zone) const {
    const platform::TouchController* touch = controller.get();
    const platform::TouchZone* z = touch && zone >= 0 ? touch->zone(zone) : nullptr;
    // A missing controller, a negative or unknown zone and a hidden zone all read as not held.
    return z && z->pressed() && !z->hide;
}

void DrivingButtons::Update() {
    GameControl* control = GameControl::manager.get();
    if (!control) {
        return;
    }
    control->VehicleAccelForward(held(accelerate) ? 1.0f : 0.0f);
    control->VehicleAccelBack(held(reverse) ? 1.0f : 0.0f);
    // Both held gives 1 - 1 = 0, no steering.
    control->VehicleSteer((held(steerRight) ? 1.0f : 0.0f) - (held(steerLeft) ? 1.0f : 0.0f));
    control->VehicleHandBrake(held(handBrake));
    const bool getOutHeld = held(getOut);
    if (getOutHeld && !getOutWasHeld_) {
        control->GetOutVehicle();
    }
    getOutWasHeld_ = getOutHeld;
    const bool cameraSwitchHeld = held(cameraSwitch);
    if (cameraSwitchHeld && !cameraSwitchWasHeld_) {
        control->CameraSwitch();
    }
    cameraSwitchWasHeld_ = cameraSwitchHeld;
}

// Zeroes the inputs because no further Update() would release them, and forgets held buttons so a
// later press counts as new.
void DrivingButtons::OnDisable() {
    if (GameControl* control = GameControl::manager.get()) {
        control->VehicleAccelForward(0.0f);
        control->VehicleAccelBack(0.0f);
        control->VehicleSteer(0.0f);
        control->VehicleHandBrake(false);
    }
    getOutWasHeld_ = false;
    cameraSwitchWasHeld_ = false;
}

}  // namespace game
