/*
 * Turns held keys, stick deflection and pointer motion into readings for four named axes, and
 * stores the controller and pointer input behind them. A read looks up the name, then any
 * override, and otherwise asks deviceAxis, which keeps whichever device is further from 0. Reads
 * leave the input state as it was, apart from remembering unknown names already logged. On the
 * writing side, setGamepadAxis also turns trigger travel into presses and releases, so
 * resetGamepad goes through it.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace platform {
namespace {

// The order matters: knownAxis casts a position in this array to Axis, so the enumerators must run
// in the same order.
constexpr std::array<std::string_view, 4> kAxisNames = {"Horizontal", "Vertical", "Mouse X",
                                                        "Mouse Y"};

// Whichever reading is further from 0, as when several devices drive one axis.
float furthest(float a, float b) {
    // A tie keeps `a`, so with keys at 1 and the stick at -1 the keys win, because deviceAxis
    // passes them first.
    return std::abs(b) > std::abs(a) ? b : a;
}

}  // namespace

bool Input::isAxisName(std::string_view name) {
    return std::find(kAxisNames.begin(), kAxisNames.end(), name) != kAxisNames.end();
}

std::optional<Input::Axis> Input::knownAxis(std::string_view name, std::string_view caller) const {
    const auto found = std::find(kAxisNames.begin(), kAxisNames.end(), name);
    if (found != kAxisNames.end()) {
        return static_cast<Axis>(found - kAxisNames.begin());
    }
    // emplace reports true just the first time a name is inserted, so a name read every frame is
    // logged once, whichever caller asked first.
    if (loggedUnknownAxes_.emplace(name).second) {
        Log::Warning(std::string(caller) + ": unknown axis \"" + std::string(name) +
                     "\" reads 0 (known: Horizontal, Vertical, Mouse X, Mouse Y)");
    }
    return std::nullopt;
}

// Keys: the target the smoothing moves toward, -1, 0 or 1.
float Input::keyTarget(Axis axis) const {
    // The walking actions' game keys, which follow their bindings (the arrows by default).
    const auto pair = [this](KeyCode positive, KeyCode negative) {
        // Opposite keys held together cancel: 1 - 1 = 0.
        return (GetKey(positive) ? 1.0f : 0.0f) - (GetKey(negative) ? 1.0f : 0.0f);
    };
    if (axis == Axis::Horizontal) {
        return pair(KeyCode::D, KeyCode::A);
    }
    return pair(KeyCode::W, KeyCode::S);
}

float Input::smoothedKeys(Axis axis) const {
    // Starts from the value at the start of the frame and stores nothing, so repeated reads in one
    // frame do not advance the smoothing.
    return smoothAxis(keyAxesAtFrameStart_[static_cast<std::size_t>(axis)], keyTarget(axis),
                      frameTime_);
}

// A stick axis past the dead zone, rescaled so the reading still runs from 0 to 1.
float Input::stickValue(GamepadAxis axis) const {
    const float value = gamepadAxis(axis);
    const float beyond = std::abs(value) - kGamepadDeadZone;
    if (beyond <= 0.0f) {
        return 0.0f;
    }
    // Without the rescaling the reading would jump at the edge of the dead zone. With a dead zone
    // of 0.2, a deflection of -0.6 gives 0.4 / 0.8, and copysign restores the sign: -0.5.
    return std::copysign(beyond / (1.0f - kGamepadDeadZone), value);
}

float Input::deviceAxis(Axis axis, bool smoothed) const {
    switch (axis) {
        case Axis::Horizontal:
            // Smoothing applies to the keys alone; the stick is already gradual and goes in as it
            // is.
            return furthest(smoothed ? smoothedKeys(axis) : keyTarget(axis),
                            stickValue(GamepadAxis::LeftX));
        case Axis::Vertical:
            return furthest(smoothed ? smoothedKeys(axis) : keyTarget(axis),
                            stickValue(GamepadAxis::LeftY));
        case Axis::MouseX:
            return furthest(mouseMotion(axis), stickValue(GamepadAxis::RightX));
        case Axis::MouseY:
            return furthest(mouseMotion(axis), stickValue(GamepadAxis::RightY));
    }
    return 0.0f;
}

float Input::mouseMotion(Axis axis) const {
    if (pointerCaptured_ || heldForScreen_) {
        return 0.0f;
    }
    // Screen motion counts y downward; "Mouse Y" reads positive when the mouse moves up
    // (or down, for players who invert it).
    const float scale = kMouseAxisPerPixel * mouseLookScale_;
    // With a scale of 0.1, moving up 10 pixels is y = -10 and reads 1, or -1 when inverted.
    return axis == Axis::MouseX ? motion_.x * scale
                                : -motion_.y * scale * (invertMouseY_ ? -1.0f : 1.0f);
}

float Input::GetAxisPointerMotion(std::string_view name) const {
    const std::optional<Axis> axis = knownAxis(name, "GetAxisPointerMotion");
    // An overridden axis counts as no pointer motion, since GetAxis then returns the override and
    // not the mouse.
    if (!axis || (*axis != Axis::MouseX && *axis != Axis::MouseY) ||
        axisOverrides_.contains(name)) {
        return 0.0f;
    }
    const float mouse = mouseMotion(*axis);
    // Exact comparison works because furthest returns one of its arguments unchanged. With the
    // mouse at 0.3 and the stick at 0.5 the axis reads 0.5, so the result is 0.
    return deviceAxis(*axis, true) == mouse ? mouse : 0.0f;
}

float Input::GetAxis(std::string_view name) const {
    const std::optional<Axis> axis = knownAxis(name, "GetAxis");
    if (!axis) {
        return 0.0f;
    }
    // An override replaces the devices entirely, even when it is 0, and is returned without
    // clamping.
    if (auto found = axisOverrides_.find(name); found != axisOverrides_.end()) {
        return found->second;
    }
    return deviceAxis(*axis, true);
}

float Input::GetAxisRaw(std::string_view name) const {
    const std::optional<Axis> axis = knownAxis(name, "GetAxisRaw");
    if (!axis) {
        return 0.0f;
    }
    if (auto found = axisOverrides_.find(name); found != axisOverrides_.end()) {
        return found->second;
    }
    return deviceAxis(*axis, false);
}

void Input::setAxisOverride(std::string_view name, float value) {
    if (!isAxisName(name)) {
        Log::Warning("setAxisOverride: unknown axis \"" + std::string(name) + "\" ignored");
        return;
    }
    axisOverrides_.insert_or_assign(std::string(name), value);
}

void Input::clearAxisOverride(std::string_view name) {
    if (auto found = axisOverrides_.find(name); found != axisOverrides_.end()) {
        axisOverrides_.erase(found);
    }
}

void Input::addPointerMotion(float dx, float dy) {
    motion_.x += dx;
    motion_.y += dy;
}

// The game controller.

void Input::setGamepadAxis(GamepadAxis axis, float value) {
    // Tested before the clamp, because NaN compares false with both bounds and clamping would not
    // remove it. Infinity also becomes 0, not 1.
    if (!std::isfinite(value)) {
        Log::Warning("setGamepadAxis: " + std::string(gamepadAxisName(axis)) +
                     " was given a value that is not a number; it reads 0");
        value = 0.0f;
    }
    value = std::clamp(value, isTrigger(axis) ? 0.0f : -1.0f, 1.0f);
    padAxes_[index(axis)] = value;
    if (std::abs(value) > kGamepadDeadZone) {
        usingGamepad_ = true;
    }
    if (isTrigger(axis)) {
        bool& pressed = triggerPressed_[axis == GamepadAxis::RightTrigger ? 1 : 0];
        // Two thresholds stop a trigger resting near one of them from flickering. If press were
        // 0.5 and release 0.4, a value of 0.45 would keep a held trigger held but would not start
        // a press.
        const bool now = pressed ? value >= kTriggerRelease : value >= kTriggerPress;
        if (now != pressed) {
            pressed = now;
            if (now) {
                pressedThisFrame_ = BindingSource::ofTrigger(axis);
            }
            followBindings();
        }
    }
    if (axis != GamepadAxis::RightTrigger) {
        return;
    }
    // The same thresholds drive a separate button state for the right trigger, which readButton
    // uses for Fire1.
    const bool down = rightTriggerDown_ ? value >= kTriggerRelease : value >= kTriggerPress;
    if (down != rightTriggerDown_) {
        rightTriggerDown_ = down;
        rightTriggerButton_.set(down);
    }
}

void Input::resetGamepad() {
    for (std::size_t i = 0; i < kGamepadAxisCount; ++i) {
        setGamepadAxis(static_cast<GamepadAxis>(i), 0.0f);
    }
    for (ButtonState& button : padButtons_) {
        button.set(false);
    }
    physicalPad_ = {};
    // Runs after the buttons and physicalPad_ are cleared, so the bindings are worked out from the
    // released state.
    followBindings();
}

}  // namespace platform
