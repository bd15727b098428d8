/*
 * Converts between key codes and their script names through one table whose index is the
 * enumerator's value. keyName indexes it directly, while keyFromName searches it, so a new key
 * needs its name at the matching position.
 */
#include "platform/input/KeyCode.h"

#include <array>

namespace platform {
namespace {

// Indexed by KeyCode; the order must follow the enumeration.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "A",           "B",           "C",       "D",      "E",    "F",         "G",
    "H",           "I",           "J",       "K",      "L",    "M",         "N",
    "O",           "P",           "Q",       "R",      "S",    "T",         "U",
    "V",           "W",           "X",       "Y",      "Z",    "0",         "1",
    "2",           "3",           "4",       "5",      "6",    "7",         "8",
    "9",           "Space",       "Return",  "Escape", "Tab",  "Backspace", "LeftShift",
    "RightShift",  "LeftControl", "LeftAlt", "Up",     "Down", "Left",      "Right",
    "F1",          "F2",          "F3",      "F4",     "F5",   "F6",        "F7",
    "F8",          "F9",          "F10",     "F11",    "F12",  "MouseLeft", "MouseRight",
    "MouseMiddle",
};

// The array's size alone doesn't prove the names complete: with one too few the code still
// compiles and the last entry is empty. A name left out before MouseMiddle shifts it and fails
// here.
static_assert(kNames[static_cast<std::size_t>(KeyCode::Alpha0)] == "0");
static_assert(kNames[static_cast<std::size_t>(KeyCode::Space)] == "Space");
static_assert(kNames[static_cast<std::size_t>(KeyCode::F1)] == "F1");
static_assert(kNames[static_cast<std::size_t>(KeyCode::MouseMiddle)] == "MouseMiddle");

}  // namespace

std::optional<KeyCode> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<KeyCode>(i);
        }
    }
    return std::nullopt;
}

std::string_view keyName(KeyCode key) {
    // No range check is made, so key must be a declared enumerator.
    return kNames[static_cast<std::size_t>(key)];
}

}  // namespace platform
