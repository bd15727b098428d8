#pragma once

#include <string>

#include "platform/input/Input.h"

namespace platform {

class TouchControlSystem;

/// What a touch zone is: a button pressed while a finger rests on it, or a joystick that
/// reports how far the finger has been dragged from where it came down.
enum class TouchZoneKind { Button, Joystick };

/// A rectangle in pixels counted from the top-left of the screen.
struct TouchRect {
    float x = 0.0f;       ///< left edge
    float y = 0.0f;       ///< top edge
    float width = 0.0f;   ///< extent to the right
    float height = 0.0f;  ///< extent downward

    /// Whether `point` (top-left origin) lies inside; the right and bottom edges are outside.
    bool contains(ScreenPoint point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    /// Field-by-field equality.
    bool operator==(const TouchRect&) const = default;
};

/// One on-screen control of a touch controller. The scene lays it out and the game switches
/// its two flags; the controller keeps its live state (read through the accessors).
struct TouchZone {
    TouchZoneKind kind = TouchZoneKind::Button;  ///< button or joystick
    /// The control's name: the button the game reads ("Fire1", "Jump", "Run"...) and, for a
    /// joystick, the name of its stick.
    std::string name;
    /// Where the zone sits on the 1280 × 720 reference screen, in reference pixels from the
    /// top-left; it is scaled to the real screen size.
    TouchRect rect;
    /// A hidden zone is not drawn and takes no touches; hiding it lets go of a finger on it.
    bool hide = false;
    /// Whether the zone reports as its named button while pressed (a switched-off zone still
    /// takes the finger but reports nothing as a button).
    bool enableButton = true;
    /// Joysticks: the virtual axis the stick's x drives ("Horizontal", "Mouse X"), or empty.
    std::string horizontalAxis;
    /// Joysticks: the virtual axis the stick's y drives ("Vertical", "Mouse Y"), or empty.
    std::string verticalAxis;
    /// Joysticks: reference pixels of drag that give full deflection.
    float stickRadius = 100.0f;
    /// What the drawn control says; its name when empty.
    std::string label;
    /// Whether the control is drawn while shown. An area that only takes touches (a look
    /// pad over the middle of the screen) is not.
    bool drawn = true;

    /// Whether a finger, the mouse or a script holds the zone now.
    bool pressed() const { return finger_ != kNoFinger || scriptedButton_ || scriptedStick_; }
    /// Whether a finger or the mouse (not a script) holds it, so `stickCentre` is a real place.
    bool heldByPointer() const { return finger_ != kNoFinger; }
    /// Whether it reports as its named button now: pressed, shown and switched on.
    bool reportsButton() const { return pressed() && !hide && enableButton; }
    /// A joystick's deflection now, length at most 1 (0 for buttons and when released).
    StickValue stick() const { return stick_; }
    /// A joystick's centre while pressed: where the finger came down, in screen pixels from
    /// the top-left (the interface draws the stick's base there).
    ScreenPoint stickCentre() const { return centre_; }

  private:
    friend class TouchControlSystem;

    static constexpr int kNoFinger = -1000;  // no finger or mouse on the zone

    int finger_ = kNoFinger;       // the touch finger id, or the mouse's id, holding the zone
    bool scriptedButton_ = false;  // a script's `touch` holds it
    bool scriptedStick_ = false;   // a script's `stick` holds it at scriptStick_
    StickValue scriptStick_;       // the scripted deflection, clamped as a finger's would be
    StickValue stick_;             // the deflection reported now
    ScreenPoint centre_;           // where the finger came down
};

}  // namespace platform
