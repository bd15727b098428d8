#pragma once

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Services.h"
#include "platform/input/ButtonState.h"
#include "platform/input/KeyCode.h"

namespace platform {

/// A position on the screen in pixels.
struct ScreenPoint {
    float x = 0.0f;  ///< pixels from the left edge
    float y = 0.0f;  ///< pixels from the bottom or the top edge, as the accessor says
};

/// The deflection of an on-screen joystick, each component usually in [-1, 1].
struct StickValue {
    float x = 0.0f;  ///< right positive
    float y = 0.0f;  ///< up positive
};

/// Where a finger is in its life on the screen, as read in one frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen as the game reads it this frame.
struct Touch {
    int fingerId = -1;                        ///< stable for the finger's whole contact
    ScreenPoint position;                     ///< pixels, origin bottom-left
    ScreenPoint deltaPosition;                ///< movement since the previous frame, y up
    TouchPhase phase = TouchPhase::Canceled;  ///< this frame's phase
};

/// The input state of one world: keys, mouse, engine axes, touches and the named on-screen
/// controls. Readers see a state that changes only between frames; writers (the window
/// backend, the input-script player, the touch-controller kit) feed it after `beginFrame`.
class Input : public Service {
  public:
    /// Whether `name` is one of the engine axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y").
    static bool isAxisName(std::string_view name);

    /// Axis units per pixel of pointer motion for "Mouse X" and "Mouse Y".
    static constexpr float kMouseAxisPerPixel = 0.1f;

    // Reading: keys and mouse buttons.

    /// Whether `key` is down this frame.
    bool GetKey(KeyCode key) const { return keys_[index(key)].held(); }
    /// Whether `key` went down this frame.
    bool GetKeyDown(KeyCode key) const { return keys_[index(key)].wentDown(); }
    /// Whether `key` went up this frame.
    bool GetKeyUp(KeyCode key) const { return keys_[index(key)].wentUp(); }
    /// Whether mouse button `button` (0 left, 1 right, 2 middle) is down this frame.
    bool GetMouseButton(int button) const;
    /// Whether mouse button `button` went down this frame.
    bool GetMouseButtonDown(int button) const;
    /// Whether mouse button `button` went up this frame.
    bool GetMouseButtonUp(int button) const;

    // Reading: axes and pointer.

    /// The engine axis `name`; unknown names read 0 and are logged once each.
    float GetAxis(std::string_view name) const;
    /// The same value as GetAxis: this engine applies no smoothing to axes.
    float GetAxisRaw(std::string_view name) const { return GetAxis(name); }
    /// The pointer in pixels with the origin at the bottom-left (y = height - 1 - top-left y).
    ScreenPoint mousePosition() const;
    /// The pointer in pixels with the origin at the top-left, as scripts and windows give it.
    ScreenPoint pointerTopLeft() const { return pointer_; }

    // Reading: touches.

    /// Number of touches this frame, including those that ended or were cancelled this frame.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// Touch number `i` (0 ≤ i < touchCount()); an index out of range is logged and reads as a
    /// cancelled touch with finger id -1.
    Touch GetTouch(int i) const;

    // Reading: named on-screen controls.

    /// Whether the on-screen button `name` is held this frame (false for a name never set).
    bool getControlButton(std::string_view name) const;
    /// Whether the on-screen button `name` went down this frame.
    bool getControlButtonDown(std::string_view name) const;
    /// Whether the on-screen button `name` went up this frame.
    bool getControlButtonUp(std::string_view name) const;
    /// The on-screen joystick `name`'s deflection ((0, 0) for a name never set).
    StickValue getControlStick(std::string_view name) const;

    // Writing.

    /// Starts a frame: clears last frame's down/up edges, delivers releases held back from
    /// last frame, retires ended touches and resets the pointer motion.
    void beginFrame();
    /// Sets the screen height in pixels, which the bottom-left forms count from; 720 at first.
    void setScreenHeight(int height);
    /// Records `key` going down or up.
    void setKey(KeyCode key, bool down) { keys_[index(key)].set(down); }
    /// Makes axis `name` read `value` until cleared, whatever the keys or the mouse do.
    void setAxisOverride(std::string_view name, float value);
    /// Lets axis `name` follow its keys or the mouse again.
    void clearAxisOverride(std::string_view name);
    /// Moves the pointer to (x, y) pixels from the top-left; this alone moves no axis.
    void setPointer(float x, float y) { pointer_ = {x, y}; }
    /// Adds relative pointer motion this frame (pixels, y down), read by "Mouse X"/"Mouse Y".
    void addPointerMotion(float dx, float dy);
    /// Records mouse button `button` (0 left, 1 right, 2 middle) going down or up.
    void setPointerButton(int button, bool down);
    /// Records the on-screen button `name` going down or up.
    void setControlButton(std::string_view name, bool down);
    /// Sets the on-screen joystick `name` to (x, y).
    void setControlStick(std::string_view name, float x, float y);
    /// A finger comes down at (x, y) pixels from the top-left.
    void beginTouch(int fingerId, float x, float y);
    /// A finger on the screen moves to (x, y) pixels from the top-left.
    void moveTouch(int fingerId, float x, float y);
    /// A finger leaves the screen.
    void endTouch(int fingerId) { finishTouch(fingerId, TouchPhase::Ended); }
    /// The system takes a finger away (for example a dialog opens over the game).
    void cancelTouch(int fingerId) { finishTouch(fingerId, TouchPhase::Canceled); }

  private:
    // A finger as stored: positions from the top-left, converted when read.
    struct TouchRecord {
        int fingerId = -1;
        ScreenPoint position;
        ScreenPoint frameStart;  // position when this frame began, for the delta
        TouchPhase phase = TouchPhase::Began;
        bool finishPending = false;  // lifted in the frame it came down; reported next frame
        TouchPhase finishPhase = TouchPhase::Ended;
    };

    static std::size_t index(KeyCode key) { return static_cast<std::size_t>(key); }
    const ButtonState* mouseButton(int button, std::string_view caller) const;
    float keyAxis(KeyCode positive, KeyCode positiveAlt, KeyCode negative,
                  KeyCode negativeAlt) const;
    TouchRecord* liveTouch(int fingerId);
    void finishTouch(int fingerId, TouchPhase phase);
    void followFirstTouch(const TouchRecord& touch);
    float bottomLeftY(float topLeftY) const;

    std::array<ButtonState, kKeyCodeCount> keys_{};
    std::map<std::string, ButtonState, std::less<>> controlButtons_;
    std::map<std::string, StickValue, std::less<>> controlSticks_;
    std::map<std::string, float, std::less<>> axisOverrides_;
    ScreenPoint pointer_;  // top-left origin
    ScreenPoint motion_;   // relative pointer motion this frame, y down
    int screenHeight_ = 720;
    std::vector<TouchRecord> touches_;
    // Names and indices already reported as unknown, so a per-frame reader logs once.
    mutable std::set<std::string, std::less<>> loggedUnknownAxes_;
    mutable std::set<int> loggedBadMouseButtons_;
};

}  // namespace platform
