#pragma once

#include <string_view>

#include "platform/input/Input.h"

namespace platform {

/// Reads input by name the same way on touch screens and desktops: the on-screen controls
/// first (the buttons and virtual axes that touch zones write), then the keyboard, mouse and
/// game controller behind the engine's axes and virtual buttons. An axis reads its on-screen
/// joystick while that is off centre and the devices otherwise; a button is held while its
/// touch zone or any of its devices holds it.
class CrossPlatformInput {
  public:
    /// Reads `input`, which must outlive the reader.
    explicit CrossPlatformInput(const Input& input) : input_(input) {}

    /// The axis `name` ("Horizontal", "Vertical", "Mouse X", "Mouse Y" or an axis a joystick
    /// zone names); a name nothing knows reads 0 and is logged once.
    float GetAxis(std::string_view name) const;
    /// The same without the keyboard smoothing.
    float GetAxisRaw(std::string_view name) const;
    /// How much of `GetAxis(name)` is this frame's mouse motion (a per-frame amount): none
    /// while an on-screen joystick decides the axis, otherwise `Input::GetAxisPointerMotion`.
    float GetAxisPointerMotion(std::string_view name) const;
    /// Whether the button `name` (a touch zone's name or a virtual button) is held.
    bool GetButton(std::string_view name) const;
    /// Whether it went down this frame (once, however many of its inputs press it).
    bool GetButtonDown(std::string_view name) const;
    /// Whether it went up this frame (once the last of its inputs lets go).
    bool GetButtonUp(std::string_view name) const;

  private:
    struct Edges {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    float axis(std::string_view name, bool raw) const;
    Edges button(std::string_view name) const;

    const Input& input_;
};

}  // namespace platform
