/*
 * Translates gamepad axes and buttons to and from their script names. Both directions share one
 * table per enumeration, in which a name's position equals the enumerator's value: a name lookup
 * scans the table and casts the index, and the reverse lookup indexes it directly.
 */
#include "platform/input/Gamepad.h"

#include <array>

namespace platform {
namespace {

// Indexed by the enumerations; the order must follow them.
constexpr std::array<std::string_view, kGamepadAxisCount> kAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger",
};

constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames = {
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Guide",
    "Start",
    "LeftStick",
    "RightStick",
    "LeftShoulder",
    "RightShoulder",
    "DPadUp",
    "DPadDown",
    "DPadLeft",
    "DPadRight",
};

// A name left out of a table would move the later ones up and leave the last slot empty, so
// checking the last entry catches it at compile time.
static_assert(kAxisNames[static_cast<std::size_t>(GamepadAxis::RightTrigger)] == "RightTrigger");
static_assert(kButtonNames[static_cast<std::size_t>(GamepadButton::Start)] == "Start");
static_assert(kButtonNames[static_cast<std::size_t>(GamepadButton::DPadRight)] == "DPadRight");

// Compares whole strings, so "leftx" gives nullopt.
template <class Enum, std::size_t N>
std::optional<Enum> find(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<Enum>(i);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<GamepadAxis> gamepadAxisFromName(std::string_view name) {
    return find<GamepadAxis>(kAxisNames, name);
}

std::string_view gamepadAxisName(GamepadAxis axis) {
    // The index is not checked, so `axis` must be a declared enumerator.
    return kAxisNames[static_cast<std::size_t>(axis)];
}

std::optional<GamepadButton> gamepadButtonFromName(std::string_view name) {
    return find<GamepadButton>(kButtonNames, name);
}

std::string_view gamepadButtonName(GamepadButton button) {
    return kButtonNames[static_cast<std::size_t>(button)];
}

}  // namespace platform
