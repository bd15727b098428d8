/*
 * Answers whether a named virtual button is held, went down or came up, by merging the states of
 * the inputs bound to it. The three public queries share readButton, which finds the binding,
 * collects the inputs the game may currently see and passes them to combine. Each query then picks
 * one field of the merged result.
 */
#include <array>
#include <optional>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace platform {
namespace {

// The inputs behind one virtual button.
struct ButtonBinding {
    std::string_view name;
    std::array<std::optional<KeyCode>, 2> keys;
    std::optional<GamepadButton> padButton;
    bool rightTrigger = false;
};

// An input may serve several names: pad button A drives both Jump and Submit. A new name also
// belongs in the warning text in readButton.
const std::array<ButtonBinding, 5> kBindings = {{
    {"Jump", {KeyCode::Space, std::nullopt}, GamepadButton::A, false},
    {"Fire1", {KeyCode::MouseLeft, KeyCode::LeftControl}, std::nullopt, true},
    {"Fire2", {KeyCode::MouseRight, KeyCode::LeftAlt}, std::nullopt, false},
    {"Submit", {KeyCode::Return, std::nullopt}, GamepadButton::A, false},
    {"Cancel", {KeyCode::Escape, std::nullopt}, GamepadButton::B, false},
}};

const ButtonBinding* findBinding(std::string_view name) {
    for (const ButtonBinding& binding : kBindings) {
        if (binding.name == name) {
            return &binding;
        }
    }
    return nullptr;
}

bool isMouseKey(KeyCode key) {
    return key == KeyCode::MouseLeft || key == KeyCode::MouseRight || key == KeyCode::MouseMiddle;
}

// The combined edges of several inputs: down when the first goes down, up when the last
// comes up, so two inputs of one button never report a second press while it is held.
struct Combined {
    bool held = false;
    bool down = false;
    bool up = false;
};

// Null slots are skipped, so an array with no sources gives false for all three fields.
Combined combine(const std::array<const ButtonState*, 4>& sources) {
    bool anyHeld = false;
    bool anyDown = false;
    bool anyUp = false;
    bool otherHeldBefore = false;  // an input that did not just go down was already down
    for (const ButtonState* source : sources) {
        if (source == nullptr) {
            continue;
        }
        anyHeld = anyHeld || source->held();
        anyDown = anyDown || source->wentDown();
        anyUp = anyUp || source->wentUp();
        // An input that came up this frame was also down before it. If LeftControl is released in
        // the frame MouseLeft goes down, Fire1 stays held and reports neither a press nor a
        // release.
        if (!source->wentDown() && (source->held() || source->wentUp())) {
            otherHeldBefore = true;
        }
    }
    return {anyHeld, anyDown && !otherHeldBefore, anyUp && !anyHeld};
}

}  // namespace

bool Input::isButtonName(std::string_view name) {
    return findBinding(name) != nullptr;
}

// `read` picks the field to return from the merged state. An unknown name reads false and is
// logged once across all three queries.
template <class Read>
bool Input::readButton(std::string_view name, std::string_view caller, Read read) const {
    const ButtonBinding* binding = findBinding(name);
    if (binding == nullptr) {
        if (loggedUnknownButtons_.emplace(name).second) {
            Log::Warning(std::string(caller) + ": unknown button \"" + std::string(name) +
                         "\" reads false (known: Jump, Fire1, Fire2, Submit, Cancel)");
        }
        return false;
    }
    std::array<const ButtonState*, 4> sources{};
    // Slots fill from the front and the rest stay null. Two keys, a pad button and the trigger
    // make at most four, the size of the array.
    std::size_t count = 0;
    for (const std::optional<KeyCode>& key : binding->keys) {
        // A mouse press held by an on-screen control belongs to that control alone.
        if (key && gameSees(*key) && !(pointerCaptured_ && isMouseKey(*key))) {
            sources[count++] = &keys_[index(*key)];
        }
    }
    if (binding->padButton && gameSees(*binding->padButton)) {
        sources[count++] = &pad(*binding->padButton);
    }
    if (binding->rightTrigger && !heldForScreen_ && !rightTriggerHeldOver_) {
        sources[count++] = &rightTriggerButton_;
    }
    // An input left out above takes its edges with it: if it was the sole source, the button reads
    // not held, yet no release is reported.
    return read(combine(sources));
}

bool Input::GetButton(std::string_view name) const {
    return readButton(name, "GetButton", [](const Combined& c) { return c.held; });
}

bool Input::GetButtonDown(std::string_view name) const {
    return readButton(name, "GetButtonDown", [](const Combined& c) { return c.down; });
}

bool Input::GetButtonUp(std::string_view name) const {
    return readButton(name, "GetButtonUp", [](const Combined& c) { return c.up; });
}

}  // namespace platform
