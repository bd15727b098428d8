/*
 * Keeps a help label in step with the current key bindings. On enabling and on every update,
 * refresh() picks the keyboard or gamepad text, and fill() replaces its placeholders with names
 * made readable by displayName().
 */
#include "game/ui/ControlsHelp.h"

#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace game {
namespace {

constexpr std::string_view kPadPrefix = "Pad";

// "LeftShift" reads "Left Shift", "PadRightTrigger" reads "Right Trigger" (on a gamepad
// every input is the pad's, so the prefix says nothing).
std::string displayName(std::string name) {
    if (name.empty()) {
        return "(unbound)";
    }
    // A bare "Pad" keeps its name, since removing the prefix would leave nothing.
    if (name.starts_with(kPadPrefix) && name.size() > kPadPrefix.size()) {
        name.erase(0, kPadPrefix.size());
    }
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The cast matters because std::isupper and std::islower are undefined for negative char
        // values. A space goes only where lower case meets upper, so "WASD" stays whole.
        const auto c = static_cast<unsigned char>(name[i]);
        if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(name[i - 1]))) {
            out += ' ';
        }
        out += name[i];
    }
    return out;
}

}  // namespace

std::string ControlsHelp::fill(std::string_view pattern, const platform::ActionBindings& bindings,
                               bool gamepad) {
    std::string out;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t open = pattern.find('{', at);
        // An absent opening brace makes close npos too, so one test covers both plain text and an
        // unclosed brace; the rest is then copied unchanged.
        const std::size_t close =
            open == std::string_view::npos ? open : pattern.find('}', open + 1);
        if (close == std::string_view::npos) {
            out += pattern.substr(at);
            break;
        }
        const std::string_view id = pattern.substr(open + 1, close - open - 1);
        out += pattern.substr(at, open - at);
        if (bindings.find(id)) {
            out += displayName(bindings.hint(id, gamepad));
        } else {
            out += pattern.substr(open, close - open + 1);
        }
        at = close + 1;
    }
    return out;
}

void ControlsHelp::refresh() {
    const auto* input = world().services().find<platform::Input>();
    if (!text || !input) {
        return;
    }
    const bool gamepad = input->usingGamepad();
    std::string shown = fill(gamepad ? gamepadText : keyboardText, input->bindings(), gamepad);
    // The check runs every frame, so the label is written only when the wording changes.
    if (shown != text->text) {
        text->text = std::move(shown);
    }
}

}  // namespace game
