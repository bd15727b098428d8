#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Services.h"
#include "platform/input/ActionBindings.h"
#include "platform/input/AxisSmoothing.h"
#include "platform/input/ButtonState.h"
#include "platform/input/ControlRouter.h"
#include "platform/input/Gamepad.h"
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

/// The input state of one world: keys, mouse, a game controller, engine axes, virtual buttons,
/// touches and the named on-screen controls. Readers see a state that changes only between
/// frames; writers (the window backend, the input-script player, the touch-controller kit)
/// feed it after `beginFrame`.
///
/// "Horizontal" and "Vertical" ease toward their keys (AxisSmoothing: 3 units per second
/// toward the keys, 3 back to 0, snapping to 0 on a reversal) and take the left stick when it
/// is pushed further; "Mouse X"/"Mouse Y" read pointer motion or the right stick, whichever is
/// further from 0. `GetAxisRaw` reads the keys unsmoothed. A scripted axis override is read
/// exactly by both.
class Input : public Service {
  public:
    /// Whether `name` is one of the engine axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y").
    static bool isAxisName(std::string_view name);
    /// Whether `name` is one of the virtual buttons ("Jump", "Fire1", "Fire2", "Submit",
    /// "Cancel").
    static bool isButtonName(std::string_view name);

    /// Axis units per pixel of pointer motion for "Mouse X" and "Mouse Y".
    static constexpr float kMouseAxisPerPixel = 0.1f;
    /// Stick deflections below this read 0; beyond it the rest of the travel maps onto 0 to 1.
    static constexpr float kGamepadDeadZone = 0.2f;
    /// A trigger pulled this far presses its button ("Fire1" for the right trigger)...
    static constexpr float kTriggerPress = 0.5f;
    /// ...and lets it go once it falls below this, so a trigger resting near the threshold
    /// does not chatter.
    static constexpr float kTriggerRelease = 0.4f;
    /// The frame time `beginFrame()` assumes when given none: the headless default.
    static constexpr float kDefaultFrameTime = 1.0f / 60.0f;

    // Reading: keys and mouse buttons.

    /// Whether `key` is down this frame.
    bool GetKey(KeyCode key) const { return gameSees(key) && keys_[index(key)].held(); }
    /// Whether `key` went down this frame.
    bool GetKeyDown(KeyCode key) const { return gameSees(key) && keys_[index(key)].wentDown(); }
    /// Whether `key` went up this frame.
    bool GetKeyUp(KeyCode key) const { return gameSees(key) && keys_[index(key)].wentUp(); }
    /// Whether mouse button `button` (0 left, 1 right, 2 middle) is down this frame.
    bool GetMouseButton(int button) const;
    /// Whether mouse button `button` went down this frame.
    bool GetMouseButtonDown(int button) const;
    /// Whether mouse button `button` went up this frame.
    bool GetMouseButtonUp(int button) const;

    // Reading: virtual buttons. "Jump": Space or gamepad A; "Fire1": left mouse button, Left
    // Control or the right trigger; "Fire2": right mouse button or Left Alt; "Submit": Return
    // or gamepad A; "Cancel": Escape or gamepad B. A virtual button goes down when the first
    // of its inputs goes down and up when the last one comes up. Unknown names read false and
    // are logged once each.

    /// Whether the virtual button `name` is held this frame.
    bool GetButton(std::string_view name) const;
    /// Whether the virtual button `name` went down this frame.
    bool GetButtonDown(std::string_view name) const;
    /// Whether the virtual button `name` went up this frame.
    bool GetButtonUp(std::string_view name) const;

    // Reading: the game controller.

    /// Whether gamepad button `button` is down this frame.
    bool GetGamepadButton(GamepadButton button) const {
        return gameSees(button) && pad(button).held();
    }
    /// Whether gamepad button `button` went down this frame.
    bool GetGamepadButtonDown(GamepadButton button) const {
        return gameSees(button) && pad(button).wentDown();
    }
    /// Whether gamepad button `button` went up this frame.
    bool GetGamepadButtonUp(GamepadButton button) const {
        return gameSees(button) && pad(button).wentUp();
    }
    /// Gamepad axis `axis` as last written, before the dead zone.
    float gamepadAxis(GamepadAxis axis) const {
        return gameSees(axis) ? padAxes_[index(axis)] : 0.0f;
    }

    // Reading: axes and pointer.

    /// The engine axis `name`, smoothed as the class comment says; unknown names read 0 and
    /// are logged once each.
    float GetAxis(std::string_view name) const;
    /// The engine axis `name` without smoothing: keys read -1, 0 or 1.
    float GetAxisRaw(std::string_view name) const;
    /// How much of `GetAxis(name)` is this frame's pointer motion: all of it when the mouse
    /// decides "Mouse X"/"Mouse Y" this frame, otherwise 0 (a stick, a script override, the
    /// other axes). Motion is already a per-frame amount; the rest of a reading is held.
    float GetAxisPointerMotion(std::string_view name) const;
    /// The pointer in pixels with the origin at the bottom-left (y = height - 1 - top-left y).
    ScreenPoint mousePosition() const;
    /// The pointer in pixels with the origin at the top-left, as scripts and windows give it.
    ScreenPoint pointerTopLeft() const { return pointer_; }
    /// The screen height in pixels that the bottom-left forms count from.
    int screenHeight() const { return screenHeight_; }
    /// Whether an on-screen control holds the mouse press (see `setPointerCaptured`).
    bool pointerCaptured() const { return pointerCaptured_; }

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
    /// The virtual axis `name` that on-screen joysticks drive (0 for a name never set).
    float getControlAxis(std::string_view name) const;
    /// Whether the on-screen button `name` has ever been written (the kit writes every zone).
    bool hasControlButton(std::string_view name) const { return controlButtons_.contains(name); }
    /// Whether the virtual axis `name` has ever been written by an on-screen joystick.
    bool hasControlAxis(std::string_view name) const { return controlAxes_.contains(name); }

    // Remappable actions.

    /// The bindings of the remappable actions (ActionBindings.h).
    const ActionBindings& bindings() const { return bindings_; }
    /// Changes the bindings; the actions' keys follow at once.
    template <class Change>
    void changeBindings(Change change) {
        change(bindings_);
        followBindings();
    }
    /// The physical input pressed last in this frame, if any (screens that rebind actions
    /// wait for it).
    std::optional<BindingSource> pressedThisFrame() const { return pressedThisFrame_; }
    /// Whether the physical `key` is held, whatever the bindings say (menus that walk with
    /// fixed keys: arrows, Space, Return).
    bool physicalKeyHeld(KeyCode key) const { return physicalKeys_[index(key)]; }
    /// Whether the physical gamepad `button` is held, whatever the bindings say.
    bool physicalPadHeld(GamepadButton button) const { return physicalPad_[index(button)]; }
    /// Whether the gamepad was the device last used (for hints), rather than keys or mouse.
    bool usingGamepad() const { return usingGamepad_; }

    // A screen over the game (the settings) takes the input while it shows.

    /// While `held`, the game's queries above read every key, mouse button, gamepad input and
    /// pointer motion as idle; the screen reads them through the `...ForScreen` forms. When
    /// the hold ends, whatever is still down stays hidden from the game until it is let go,
    /// so nothing the screen used (the Escape that closed it, a held arrow) carries over.
    void holdForScreen(bool held);
    /// Whether a screen holds the input.
    bool heldForScreen() const { return heldForScreen_; }
    /// `GetKeyDown` as it reads without the screen's hold.
    bool keyDownForScreen(KeyCode key) const { return keys_[index(key)].wentDown(); }
    /// `GetGamepadButtonDown` as it reads without the screen's hold.
    bool padDownForScreen(GamepadButton button) const { return pad(button).wentDown(); }
    /// `gamepadAxis` as it reads without the screen's hold.
    float padAxisForScreen(GamepadAxis axis) const { return padAxes_[index(axis)]; }
    /// `GetMouseButton` as it reads without the screen's hold (the interface's own windows
    /// take clicks through it).
    bool mouseButtonForScreen(int button) const;

    // Writing.

    /// Starts a frame of `deltaTime` unscaled seconds: clears last frame's down/up edges,
    /// delivers releases held back from last frame, retires ended touches and resets the
    /// pointer motion. The smoothed axes move by `deltaTime` toward the keys held this frame.
    void beginFrame(float deltaTime = kDefaultFrameTime);
    /// Sets the screen height in pixels, which the bottom-left forms count from; 720 at first.
    void setScreenHeight(int height);
    /// Records the physical `key` going down or up. A key that is a remappable action's game
    /// key reads as that action's bindings say; the key itself counts where it is bound.
    void setKey(KeyCode key, bool down);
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
    /// The player's mouse look: pointer motion feeds "Mouse X"/"Mouse Y" times `scale`, and
    /// with `invertY` moving the mouse up looks down. 1 and false at first.
    void setMouseLook(float scale, bool invertY) {
        mouseLookScale_ = scale;
        invertMouseY_ = invertY;
    }
    /// While set, an on-screen control owns the mouse press: the mouse buttons stop feeding
    /// the virtual buttons and pointer motion stops feeding "Mouse X"/"Mouse Y", so dragging a
    /// joystick with the mouse neither fires nor turns the camera.
    void setPointerCaptured(bool captured) { pointerCaptured_ = captured; }
    /// Records gamepad button `button` going down or up (and the actions bound to it).
    void setGamepadButton(GamepadButton button, bool down);
    /// Sets gamepad axis `axis` (sticks -1 to 1 with y up, triggers 0 to 1; values beyond are
    /// clamped, a non-finite value reads 0 and is logged).
    void setGamepadAxis(GamepadAxis axis, float value);
    /// Centres every stick and releases every trigger and button (a controller went away).
    void resetGamepad();
    /// Records the on-screen button `name` going down or up.
    void setControlButton(std::string_view name, bool down);
    /// Sets the on-screen joystick `name` to (x, y).
    void setControlStick(std::string_view name, float x, float y);
    /// Sets the virtual axis `name` that on-screen joysticks drive.
    void setControlAxis(std::string_view name, float value);
    /// Hands scripted presses of on-screen controls to `router` (nullptr: write them directly).
    void setControlRouter(ControlRouter* router) { router_ = router; }
    /// The router set by `setControlRouter`, or nullptr.
    ControlRouter* controlRouter() const { return router_; }
    /// A script presses or releases the on-screen control `name`: through the router when one
    /// is set, otherwise straight into the named button.
    void scriptControlButton(std::string_view name, bool down);
    /// A script sets the on-screen joystick `name`: through the router when one is set,
    /// otherwise straight into the named stick.
    void scriptControlStick(std::string_view name, float x, float y);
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

    // The engine axes, in the order of their names.
    enum class Axis { Horizontal, Vertical, MouseX, MouseY };

    static std::size_t index(KeyCode key) { return static_cast<std::size_t>(key); }
    static std::size_t index(GamepadAxis axis) { return static_cast<std::size_t>(axis); }
    static std::size_t index(GamepadButton button) { return static_cast<std::size_t>(button); }
    const ButtonState& pad(GamepadButton button) const { return padButtons_[index(button)]; }
    bool gameSees(KeyCode key) const { return !heldForScreen_ && !keysHeldOver_[index(key)]; }
    bool gameSees(GamepadButton button) const {
        return !heldForScreen_ && !padHeldOver_[index(button)];
    }
    bool gameSees(GamepadAxis axis) const { return !heldForScreen_ && !axesHeldOver_[index(axis)]; }
    void letGoHeldOver();
    const ButtonState* mouseButton(int button, std::string_view caller) const;
    std::optional<Axis> knownAxis(std::string_view name, std::string_view caller) const;
    float keyTarget(Axis axis) const;
    float smoothedKeys(Axis axis) const;
    float stickValue(GamepadAxis axis) const;
    float deviceAxis(Axis axis, bool smoothed) const;
    float mouseMotion(Axis axis) const;
    template <class Read>
    bool readButton(std::string_view name, std::string_view caller, Read read) const;
    TouchRecord* liveTouch(int fingerId);
    void finishTouch(int fingerId, TouchPhase phase);
    void followFirstTouch(const TouchRecord& touch);
    float bottomLeftY(float topLeftY) const;

    void followBindings();
    bool sourceHeld(const BindingSource& source) const;

    std::array<ButtonState, kKeyCodeCount> keys_{};  // as the game reads them
    std::array<bool, kKeyCodeCount> physicalKeys_{};
    std::array<bool, kGamepadButtonCount> physicalPad_{};
    std::array<bool, 2> triggerPressed_{};  // left, right, with the press hysteresis
    ActionBindings bindings_;
    bool usingGamepad_ = false;
    std::optional<BindingSource> pressedThisFrame_;
    std::array<ButtonState, kGamepadButtonCount> padButtons_{};
    std::array<float, kGamepadAxisCount> padAxes_{};
    ButtonState rightTriggerButton_;  // the right trigger as a button, for "Fire1"
    bool rightTriggerDown_ = false;   // the trigger's own state, with hysteresis
    // Smoothed "Horizontal" and "Vertical" as they stood when this frame began; a reading
    // moves them on by this frame's time toward the keys held now.
    std::array<float, 2> keyAxesAtFrameStart_{};
    float frameTime_ = 0.0f;
    std::map<std::string, ButtonState, std::less<>> controlButtons_;
    std::map<std::string, StickValue, std::less<>> controlSticks_;
    std::map<std::string, float, std::less<>> controlAxes_;
    std::map<std::string, float, std::less<>> axisOverrides_;
    ControlRouter* router_ = nullptr;
    ScreenPoint pointer_;  // top-left origin
    ScreenPoint motion_;   // relative pointer motion this frame, y down
    bool pointerCaptured_ = false;
    float mouseLookScale_ = 1.0f;
    bool invertMouseY_ = false;
    int screenHeight_ = 720;
    bool heldForScreen_ = false;
    // Inputs still down when a screen's hold ended: hidden from the game until let go.
    std::array<bool, kKeyCodeCount> keysHeldOver_{};
    std::array<bool, kGamepadButtonCount> padHeldOver_{};
    std::array<bool, kGamepadAxisCount> axesHeldOver_{};
    bool rightTriggerHeldOver_ = false;
    std::vector<TouchRecord> touches_;
    // Names and indices already reported as unknown, so a per-frame reader logs once.
    mutable std::set<std::string, std::less<>> loggedUnknownAxes_;
    mutable std::set<std::string, std::less<>> loggedUnknownButtons_;
    mutable std::set<int> loggedBadMouseButtons_;
};

}  // namespace platform
