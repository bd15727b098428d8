/*
 * Turns one reading of the player's input into a DriveControls, taken either from the game's own
 * reader or from the keys and game controller, without mixing the two. Nothing is kept here
 * between calls, so VehicleController can read in both Update and FixedUpdate.
 */
#include "platform/kits/vehicle/DriveControls.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"

namespace platform {
namespace {

float pedal(float value) {
    // The finite test is needed because std::clamp hands NaN back unchanged; infinity also gives
    // 0, not a full pedal.
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

DriveControls controlsFromTouch(const DriveInput& source) {
    // The gear fields stay false: touch input never shifts.
    DriveControls controls;
    controls.throttle = pedal(source.accelFwd);
    controls.reverse = pedal(source.accelBack);
    controls.steer =
        std::isfinite(source.steerAmount) ? std::clamp(source.steerAmount, -1.0f, 1.0f) : 0.0f;
    controls.handbrake = source.brake;
    controls.boost = source.shift;
    return controls;
}

DriveControls readDriveControls(const Input* input, const DriveInputSource* source) {
    if (source && source->read) {
        const DriveInput given = source->read();
        if (given.touch) {
            return controlsFromTouch(given);
        }
    }
    DriveControls controls;
    if (!input) {
        return controls;
    }
    // The keys and the left stick come through "Vertical"; a game controller's triggers work
    // the pedals too, right for throttle and left for brake and reverse, whichever is further.
    const float vertical = input->GetAxis("Vertical");
    // With vertical at -0.4 and the left trigger at 0.7, throttle is 0 and reverse 0.7.
    controls.throttle =
        std::max({vertical, pedal(input->gamepadAxis(GamepadAxis::RightTrigger)), 0.0f});
    controls.reverse =
        std::max({-vertical, pedal(input->gamepadAxis(GamepadAxis::LeftTrigger)), 0.0f});
    controls.steer = std::clamp(input->GetAxis("Horizontal"), -1.0f, 1.0f);
    controls.handbrake = input->GetKey(KeyCode::Space);
    controls.boost = input->GetKey(KeyCode::LeftShift);
    // True only in the frame of the press, so a caller that skips a frame loses it.
    controls.gearUp = input->GetKeyDown(KeyCode::E);
    controls.gearDown = input->GetKeyDown(KeyCode::Q);
    controls.toggleGearbox = input->GetKeyDown(KeyCode::M);
    return controls;
}

}  // namespace platform
