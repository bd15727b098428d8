#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

/// An analog control of a game controller. Sticks read -1 to 1 with x right and y up
/// positive; triggers read 0 (released) to 1 (fully pulled).
enum class GamepadAxis : std::uint8_t {
    LeftX,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger,
};

/// Number of gamepad axes; every axis converts to an index below it.
inline constexpr std::size_t kGamepadAxisCount =
    static_cast<std::size_t>(GamepadAxis::RightTrigger) + 1;

/// A button of a game controller, by its position on a common controller layout.
enum class GamepadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
};

/// Number of gamepad buttons; every button converts to an index below it.
inline constexpr std::size_t kGamepadButtonCount =
    static_cast<std::size_t>(GamepadButton::DPadRight) + 1;

/// Whether `axis` is a trigger (range 0 to 1) rather than a stick axis (range -1 to 1).
constexpr bool isTrigger(GamepadAxis axis) {
    return axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
}

/// The axis named exactly `name` ("LeftX", "RightTrigger"...), case-sensitive.
std::optional<GamepadAxis> gamepadAxisFromName(std::string_view name);

/// The script name of `axis`; gamepadAxisFromName(gamepadAxisName(a)) == a for every axis.
std::string_view gamepadAxisName(GamepadAxis axis);

/// The button named exactly `name` ("A", "Start", "DPadUp"...), case-sensitive.
std::optional<GamepadButton> gamepadButtonFromName(std::string_view name);

/// The script name of `button`; the inverse of gamepadButtonFromName.
std::string_view gamepadButtonName(GamepadButton button);

}  // namespace platform
