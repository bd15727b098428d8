#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

/// A keyboard key or mouse button, by the names input scripts use.
enum class KeyCode : std::uint8_t {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftControl,
    LeftAlt,
    Up,
    Down,
    Left,
    Right,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    MouseLeft,
    MouseRight,
    MouseMiddle,
};

/// Number of key codes; every code converts to an index below it.
inline constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::MouseMiddle) + 1;

/// The key named exactly `name` ("A", "0", "Space", "F12", "MouseLeft"...), case-sensitive.
std::optional<KeyCode> keyFromName(std::string_view name);

/// The script name of `key`; keyFromName(keyName(k)) == k for every key.
std::string_view keyName(KeyCode key);

}  // namespace platform
