#pragma once

#include "platform/kits/vehicle/DriveInput.h"

namespace platform {

class Input;

/// What a driver asks of a vehicle in one physics step, whoever the driver is (keyboard,
/// on-screen controls, a test). The controllers only read this.
struct DriveControls {
    float throttle = 0.0f;       ///< forward pedal, 0 to 1
    float reverse = 0.0f;        ///< brake-and-reverse pedal, 0 to 1
    float steer = 0.0f;          ///< −1 full left to 1 full right
    bool handbrake = false;      ///< hand-brake held
    bool boost = false;          ///< shift-power button held
    bool gearUp = false;         ///< one gear up asked this frame (manual gearbox)
    bool gearDown = false;       ///< one gear down asked this frame (manual gearbox)
    bool toggleGearbox = false;  ///< switch between automatic and manual asked this frame
};

/// The controls from `source` when it has a reader that says touch, else from the keyboard
/// (and game controller through the engine axes) of `input`; nothing held without either.
/// Keys: W/S or Up/Down throttle and brake-reverse, A/D or Left/Right steer, Space
/// hand-brake, Left Shift shift power, E/Q gear up/down, M automatic/manual. A game
/// controller steers with its left stick and works the pedals with its triggers (right
/// throttle, left brake-reverse) as well as with the stick.
DriveControls readDriveControls(const Input* input, const DriveInputSource* source);
/// The controls the on-screen pedals, wheel and buttons gave in `source`.
DriveControls controlsFromTouch(const DriveInput& source);

}  // namespace platform
