#pragma once

namespace platform {

/// How a key-driven axis eases toward its keys, in axis units per second. The defaults are
/// the usual keyboard settings of component engines, so movement code tuned against them
/// feels the same here.
struct AxisSmoothing {
    float sensitivity = 3.0f;  ///< speed toward the keys' target while a key is held
    float gravity = 3.0f;      ///< speed back to 0 while no key is held
    bool snap = true;          ///< a key opposite to the current value jumps it to 0 first
};

/// The smoothed value after `seconds` of keys reading `target` (-1, 0 or 1), from `value`.
constexpr float smoothAxis(float value, float target, float seconds,
                           const AxisSmoothing& settings = {}) {
    const auto moveTowards = [](float from, float to, float step) {
        if (from < to) {
            return from + step < to ? from + step : to;
        }
        return from - step > to ? from - step : to;
    };
    if (target == 0.0f) {
        return moveTowards(value, 0.0f, settings.gravity * seconds);
    }
    if (settings.snap && value * target < 0.0f) {
        value = 0.0f;
    }
    return moveTowards(value, target, settings.sensitivity * seconds);
}

}  // namespace platform
