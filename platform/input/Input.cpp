/*
 * Turns device events into per-frame state and answers the game's queries from it. Key and gamepad
 * writers record the physical state first, then followBindings works out each action's game key
 * from the inputs bound to it. Between that state and the game's reads sit two filters: a screen's
 * hold, and the marks for inputs still down when the hold ended. Touches and the pointer are
 * stored from the top-left and flipped when read. beginFrame has to run before a frame's events,
 * because it clears the old edges and delivers releases held back from the frame before.
 */
#include "platform/input/Input.h"

#include <array>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {
namespace {

// The position in this array is the mouse button number: 0 left, 1 right, 2 middle.
constexpr std::array<KeyCode, 3> kMouseKeys = {KeyCode::MouseLeft, KeyCode::MouseRight,
                                               KeyCode::MouseMiddle};

bool isFinished(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

// Keys and mouse buttons.

void Input::setKey(KeyCode key, bool down) {
    // The physical state is recorded for every key, game key or not, because any key may be bound
    // to an action.
    physicalKeys_[index(key)] = down;
    if (down) {
        usingGamepad_ = false;
        pressedThisFrame_ = BindingSource::ofKey(key);
    }
    // A game key is not set directly, or it would still fire its action after the player had bound
    // that action elsewhere. followBindings sets it instead.
    if (!bindings_.isGameKey(key)) {
        keys_[index(key)].set(down);
    }
    followBindings();
}

void Input::setGamepadButton(GamepadButton button, bool down) {
    padButtons_[index(button)].set(down);
    physicalPad_[index(button)] = down;
    if (down) {
        usingGamepad_ = true;
        pressedThisFrame_ = BindingSource::ofButton(button);
    }
    followBindings();
}

// Reads the physical arrays rather than ButtonState::held(). A quick tap's release is held back
// there until beginFrame, which does not call followBindings, so the game key would stay down
// until some later event.
bool Input::sourceHeld(const BindingSource& source) const {
    switch (source.kind) {
        case BindingSource::Kind::Key:
            return physicalKeys_[index(source.key)];
        case BindingSource::Kind::PadButton:
            return physicalPad_[index(source.button)];
        case BindingSource::Kind::PadTrigger:
            return triggerPressed_[source.trigger == GamepadAxis::RightTrigger ? 1 : 0];
        case BindingSource::Kind::None:
            break;
    }
    return false;
}

// Each action's game key is held while any of its bound inputs is.
void Input::followBindings() {
    for (const BoundAction& action : bindings_.actions()) {
        bool held = false;
        for (const BindingSource& source : action.slots) {
            held = held || sourceHeld(source);
        }
        ButtonState& key = keys_[index(action.gameKey)];
        // With sprint on two keys, letting go of one and pressing the other in the same frame
        // lands here. set(true) would report a second press; resumeHold just cancels the release.
        if (held && key.wentUp()) {
            key.resumeHold();  // one input handed over to another within the frame
        } else {
            key.set(held);  // repeating a state changes nothing
        }
    }
}

const ButtonState* Input::mouseButton(int button, std::string_view caller) const {
    if (button >= 0 && button < static_cast<int>(kMouseKeys.size())) {
        const KeyCode key = kMouseKeys[static_cast<std::size_t>(button)];
        // A hidden button reads as this never-pressed state, which leaves nullptr to mean a bad
        // button number.
        static const ButtonState idle;
        return gameSees(key) ? &keys_[index(key)] : &idle;
    }
    // The three GetMouseButton queries share this set, so a bad number is logged once, under
    // whichever query met it first.
    if (loggedBadMouseButtons_.insert(button).second) {
        Log::Warning(std::string(caller) + ": there is no mouse button " + std::to_string(button) +
                     " (0 left, 1 right, 2 middle)");
    }
    return nullptr;
}

bool Input::GetMouseButton(int button) const {
    const ButtonState* state = mouseButton(button, "GetMouseButton");
    return state != nullptr && state->held();
}

bool Input::GetMouseButtonDown(int button) const {
    const ButtonState* state = mouseButton(button, "GetMouseButtonDown");
    return state != nullptr && state->wentDown();
}

bool Input::GetMouseButtonUp(int button) const {
    const ButtonState* state = mouseButton(button, "GetMouseButtonUp");
    return state != nullptr && state->wentUp();
}

bool Input::mouseButtonForScreen(int button) const {
    return button >= 0 && button < static_cast<int>(kMouseKeys.size()) &&
           keys_[index(kMouseKeys[static_cast<std::size_t>(button)])].held();
}

// A screen's hold.

void Input::holdForScreen(bool held) {
    // Repeating the current state must do nothing: calling this with false every frame would
    // otherwise retake the marks below and hide keys the player has just pressed.
    if (held == heldForScreen_) {
        return;
    }
    heldForScreen_ = held;
    // The walking axes start from rest either way: no easing out of a walk begun before.
    keyAxesAtFrameStart_ = {};
    if (held) {
        return;
    }
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        keysHeldOver_[i] = keys_[i].held();
    }
    for (std::size_t i = 0; i < padButtons_.size(); ++i) {
        padHeldOver_[i] = padButtons_[i].held();
    }
    for (std::size_t i = 0; i < padAxes_.size(); ++i) {
        // A stick or trigger inside the dead zone counts as at rest: 0.5 is marked, 0.15 is not.
        axesHeldOver_[i] = std::abs(padAxes_[i]) > kGamepadDeadZone;
    }
    rightTriggerHeldOver_ = rightTriggerButton_.held();
}

// An input hidden since a hold ended counts again once it is back at rest.
void Input::letGoHeldOver() {
    // Marks are only ever cleared here, so a key pressed again later is not hidden anew. A release
    // that takes effect during a frame keeps its mark until the next beginFrame, which hides its
    // up edge from the game as well.
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        keysHeldOver_[i] = keysHeldOver_[i] && keys_[i].held();
    }
    for (std::size_t i = 0; i < padButtons_.size(); ++i) {
        padHeldOver_[i] = padHeldOver_[i] && padButtons_[i].held();
    }
    for (std::size_t i = 0; i < padAxes_.size(); ++i) {
        axesHeldOver_[i] = axesHeldOver_[i] && std::abs(padAxes_[i]) > kGamepadDeadZone;
    }
    rightTriggerHeldOver_ = rightTriggerHeldOver_ && rightTriggerButton_.held();
}

void Input::setPointerButton(int button, bool down) {
    if (button >= 0 && button < static_cast<int>(kMouseKeys.size())) {
        // Mouse buttons go through setKey so that they can be bound to actions like any key.
        setKey(kMouseKeys[static_cast<std::size_t>(button)], down);
        return;
    }
    Log::Warning("setPointerButton: there is no mouse button " + std::to_string(button) +
                 " (0 left, 1 right, 2 middle)");
}

// Pointer.

float Input::bottomLeftY(float topLeftY) const {
    // With a height of 720, the top row 0 becomes 719 and the bottom row 719 becomes 0.
    return static_cast<float>(screenHeight_ - 1) - topLeftY;
}

ScreenPoint Input::mousePosition() const {
    return {pointer_.x, bottomLeftY(pointer_.y)};
}

void Input::setScreenHeight(int height) {
    if (height <= 0) {
        Log::Warning("setScreenHeight: ignored a screen height of " + std::to_string(height));
        return;
    }
    screenHeight_ = height;
}

// Named on-screen controls.

bool Input::getControlButton(std::string_view name) const {
    // Readers use find so that asking about a name does not create it; hasControlButton depends on
    // this.
    auto found = controlButtons_.find(name);
    return found != controlButtons_.end() && found->second.held();
}

bool Input::getControlButtonDown(std::string_view name) const {
    auto found = controlButtons_.find(name);
    return found != controlButtons_.end() && found->second.wentDown();
}

bool Input::getControlButtonUp(std::string_view name) const {
    auto found = controlButtons_.find(name);
    return found != controlButtons_.end() && found->second.wentUp();
}

StickValue Input::getControlStick(std::string_view name) const {
    auto found = controlSticks_.find(name);
    return found != controlSticks_.end() ? found->second : StickValue{};
}

void Input::setControlButton(std::string_view name, bool down) {
    auto found = controlButtons_.find(name);
    if (found == controlButtons_.end()) {
        // The first write creates the entry even when it is a release, and from then on beginFrame
        // advances it.
        found = controlButtons_.emplace(std::string(name), ButtonState{}).first;
    }
    found->second.set(down);
}

void Input::setControlStick(std::string_view name, float x, float y) {
    // A deflection stays until the next write, since beginFrame does not reset sticks or control
    // axes.
    controlSticks_.insert_or_assign(std::string(name), StickValue{x, y});
}

float Input::getControlAxis(std::string_view name) const {
    auto found = controlAxes_.find(name);
    return found != controlAxes_.end() ? found->second : 0.0f;
}

void Input::setControlAxis(std::string_view name, float value) {
    controlAxes_.insert_or_assign(std::string(name), value);
}

void Input::scriptControlButton(std::string_view name, bool down) {
    // The router is a plain pointer that Input does not own, so it has to be unset with
    // setControlRouter(nullptr) before it is destroyed.
    if (router_ != nullptr) {
        router_->routeControlButton(name, down);
    } else {
        setControlButton(name, down);
    }
}

void Input::scriptControlStick(std::string_view name, float x, float y) {
    if (router_ != nullptr) {
        router_->routeControlStick(name, x, y);
    } else {
        setControlStick(name, x, y);
    }
}

// Touches.

Touch Input::GetTouch(int i) const {
    if (i < 0 || i >= touchCount()) {
        Log::Error("GetTouch(" + std::to_string(i) + ") with " + std::to_string(touchCount()) +
                   " touches on the screen");
        return Touch{};
    }
    const TouchRecord& record = touches_[static_cast<std::size_t>(i)];
    Touch touch;
    touch.fingerId = record.fingerId;
    touch.position = {record.position.x, bottomLeftY(record.position.y)};
    // Stored y grows downward, so its difference is taken the other way round: a finger going from
    // 300 to 280 has moved up, and reads +20.
    touch.deltaPosition = {record.position.x - record.frameStart.x,
                           record.frameStart.y - record.position.y};
    touch.phase = record.phase;
    return touch;
}

Input::TouchRecord* Input::liveTouch(int fingerId) {
    for (TouchRecord& record : touches_) {
        // Skipping finished and finishing records lets the same finger id come down again within
        // the frame, as a new record beside the old one.
        if (record.fingerId == fingerId && !isFinished(record.phase) && !record.finishPending) {
            return &record;
        }
    }
    return nullptr;
}

void Input::followFirstTouch(const TouchRecord& touch) {
    // On touch screens the pointer follows the first finger, as pointer queries expect.
    if (&touch == &touches_.front()) {
        pointer_ = touch.position;
    }
}

void Input::beginTouch(int fingerId, float x, float y) {
    if (liveTouch(fingerId) != nullptr) {
        Log::Warning("beginTouch: finger " + std::to_string(fingerId) +
                     " is already on the screen; ignored");
        return;
    }
    TouchRecord record;
    record.fingerId = fingerId;
    record.position = {x, y};
    record.frameStart = {x, y};
    touches_.push_back(record);
    followFirstTouch(touches_.back());
}

void Input::moveTouch(int fingerId, float x, float y) {
    TouchRecord* record = liveTouch(fingerId);
    if (record == nullptr) {
        Log::Warning("moveTouch: finger " + std::to_string(fingerId) +
                     " is not on the screen; ignored");
        return;
    }
    record->position = {x, y};
    // Movement is measured from the start of the frame, so a finger that goes from 100 to 120 and
    // back to 100 reads as Stationary.
    const bool moved = x != record->frameStart.x || y != record->frameStart.y;
    // A new finger keeps Began for its whole first frame, even if it moves, so readers do not miss
    // its start.
    if (record->phase != TouchPhase::Began) {
        record->phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    followFirstTouch(*record);
}

void Input::finishTouch(int fingerId, TouchPhase phase) {
    TouchRecord* record = liveTouch(fingerId);
    if (record == nullptr) {
        Log::Warning(std::string(phase == TouchPhase::Ended ? "endTouch" : "cancelTouch") +
                     ": finger " + std::to_string(fingerId) + " is not on the screen; ignored");
        return;
    }
    if (record->phase == TouchPhase::Began) {
        // A tap within one frame still shows Began first; the end follows next frame.
        record->finishPending = true;
        record->finishPhase = phase;
    } else {
        record->phase = phase;
    }
}

// Frame boundary.

void Input::beginFrame(float deltaTime) {
    // Last frame's smoothing is settled with the keys as they stood at its end.
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        // This has to run before frameTime_ and the key states change below. With the usual speed
        // of 3 per second, a key held from rest for a 1/60 s frame settles at 0.05.
        keyAxesAtFrameStart_[static_cast<std::size_t>(axis)] = smoothedKeys(axis);
    }
    frameTime_ = std::isfinite(deltaTime) && deltaTime >= 0.0f ? deltaTime : 0.0f;
    // NaN compares unequal to everything, so it is logged here along with negative and infinite
    // times.
    if (frameTime_ != deltaTime) {
        Log::Warning("beginFrame: a frame time of " + std::to_string(deltaTime) +
                     " s reads as 0 for the smoothed axes");
    }
    pressedThisFrame_.reset();
    for (ButtonState& key : keys_) {
        key.advance();
    }
    for (ButtonState& button : padButtons_) {
        button.advance();
    }
    rightTriggerButton_.advance();
    // Runs after the buttons advance, because a release held back until now would still read as
    // held before that.
    letGoHeldOver();
    for (auto& [name, button] : controlButtons_) {
        button.advance();
    }
    // Touches whose end was readable last frame go first. The loop below then turns pending ends
    // into finished phases; erasing after it would drop those before anyone read them.
    std::erase_if(touches_, [](const TouchRecord& record) { return isFinished(record.phase); });
    for (TouchRecord& record : touches_) {
        record.frameStart = record.position;
        if (record.finishPending) {
            record.finishPending = false;
            record.phase = record.finishPhase;
        } else {
            record.phase = TouchPhase::Stationary;
        }
    }
    motion_ = {};
}

}  // namespace platform
