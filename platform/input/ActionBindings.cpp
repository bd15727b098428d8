/*
 * Builds the table of remappable actions, turns inputs into settings names and back, and edits
 * which inputs each action holds. An action's game key is fixed when the table is built; bind,
 * clear and resetToDefaults change only the slots, so the game-key lookup filled in the
 * constructor stays right. An input belongs to at most one action: the defaults start that way,
 * and bind refuses a source another action holds. A whole new set of bindings therefore needs
 * clear first and then bind for each entry, or two actions could not trade inputs.
 */
#include "platform/input/ActionBindings.h"

namespace platform {
namespace {

using Pad = GamepadButton;

constexpr std::string_view kPadPrefix = "Pad";

// The one key argument becomes both the fixed game key and the default for the Key slot, so the
// two agree until the player rebinds. An empty alt or pad leaves that slot unbound.
BoundAction action(const char* id, const char* label, KeyCode key, std::optional<KeyCode> alt,
                   BindingSource pad) {
    BoundAction a{id, label, key, {}, {}};
    a.defaults[static_cast<std::size_t>(BindingSlot::Key)] = BindingSource::ofKey(key);
    if (alt) {
        a.defaults[static_cast<std::size_t>(BindingSlot::AltKey)] = BindingSource::ofKey(*alt);
    }
    a.defaults[static_cast<std::size_t>(BindingSlot::Gamepad)] = pad;
    a.slots = a.defaults;
    return a;
}

// Keyboard defaults are the keys the game reads; the gamepad layout follows the genre's
// habits (A jump, X punch, right trigger aim and fire, shoulders for guns).
std::array<BoundAction, ActionBindings::kCount> defaultActions() {
    using B = BindingSource;
    return {{
        action("forward", "Walk forward", KeyCode::W, KeyCode::Up, {}),
        action("back", "Walk back", KeyCode::S, KeyCode::Down, {}),
        action("left", "Walk left", KeyCode::A, KeyCode::Left, {}),
        action("right", "Walk right", KeyCode::D, KeyCode::Right, {}),
        action("sprint", "Sprint / boost", KeyCode::LeftShift, {}, B::ofButton(Pad::LeftStick)),
        action("jump", "Jump / handbrake", KeyCode::Space, {}, B::ofButton(Pad::A)),
        action("crouch", "Crouch", KeyCode::C, {}, B::ofButton(Pad::RightStick)),
        action("punch", "Punch", KeyCode::X, {}, B::ofButton(Pad::X)),
        action("kick", "Kick", KeyCode::Z, {}, B::ofButton(Pad::B)),
        action("gun_mode", "Gun mode", KeyCode::B, {}, B::ofButton(Pad::RightShoulder)),
        action("fists", "Back to fists", KeyCode::T, {}, B::ofButton(Pad::DPadDown)),
        action("aim_fire", "Aim and fire", KeyCode::V, {}, B::ofTrigger(GamepadAxis::RightTrigger)),
        action("next_gun", "Next gun / gear down", KeyCode::Q, {}, B::ofButton(Pad::LeftShoulder)),
        action("vehicle", "Enter or leave vehicle", KeyCode::F, {}, B::ofButton(Pad::Y)),
        action("camera", "Vehicle camera view", KeyCode::R, {}, B::ofButton(Pad::Back)),
    }};
}

}  // namespace

// Keys carry no prefix, which keeps the X key ("X") apart from the gamepad's X button ("PadX").
std::string bindingName(const BindingSource& source) {
    switch (source.kind) {
        case BindingSource::Kind::Key:
            return std::string(keyName(source.key));
        case BindingSource::Kind::PadButton:
            return std::string(kPadPrefix) + std::string(gamepadButtonName(source.button));
        case BindingSource::Kind::PadTrigger:
            return std::string(kPadPrefix) + std::string(gamepadAxisName(source.trigger));
        case BindingSource::Kind::None:
            break;
    }
    return "";
}

// An empty name succeeds with an unbound source, while nullopt means the name was not recognised.
// "PadA" loses its prefix and is looked up as button "A"; a "Pad" name that fits no button or
// trigger still gets a try as a key name.
std::optional<BindingSource> bindingFromName(std::string_view name) {
    if (name.empty()) {
        return BindingSource{};
    }
    if (name.starts_with(kPadPrefix)) {
        const std::string_view rest = name.substr(kPadPrefix.size());
        if (auto button = gamepadButtonFromName(rest)) {
            return BindingSource::ofButton(*button);
        }
        // Stick axes have names too, so "PadLeftX" finds an axis here, but only triggers can act
        // as a pressable source.
        if (auto axis = gamepadAxisFromName(rest); axis && isTrigger(*axis)) {
            return BindingSource::ofTrigger(*axis);
        }
    }
    if (auto key = keyFromName(name)) {
        return BindingSource::ofKey(*key);
    }
    return std::nullopt;
}

ActionBindings::ActionBindings() : actions_(defaultActions()) {
    for (const BoundAction& a : actions_) {
        gameKeys_[static_cast<std::size_t>(a.gameKey)] = true;
    }
}

const BoundAction* ActionBindings::find(std::string_view id) const {
    for (const BoundAction& a : actions_) {
        if (id == a.id) {
            return &a;
        }
    }
    return nullptr;
}

BoundAction* ActionBindings::findMutable(std::string_view id) {
    return const_cast<BoundAction*>(find(id));
}

// Every refusal returns before the first write, so a failed bind leaves the table as it was.
std::optional<std::string> ActionBindings::bind(std::string_view id, BindingSlot slot,
                                                BindingSource source) {
    BoundAction* target = findMutable(id);
    if (!target) {
        return "there is no action \"" + std::string(id) + "\"";
    }
    const bool padSlot = slot == BindingSlot::Gamepad;
    // Unbound sources skip this check, since clearing is allowed in any slot.
    if (source.bound() && source.isGamepad() != padSlot) {
        return padSlot ? bindingName(source) + " is not a gamepad input"
                       : bindingName(source) + " is a gamepad input; bind it in the gamepad column";
    }
    if (source.bound()) {
        for (const BoundAction& other : actions_) {
            if (&other == target) {
                continue;
            }
            for (const BindingSource& held : other.slots) {
                // Equality compares all fields, including those the kind does not use. It works
                // because ofKey, ofButton and ofTrigger give the unused fields fixed values; a
                // source filled in by hand should do the same.
                if (held == source) {
                    return bindingName(source) + " is already bound to " + other.label;
                }
            }
        }
        // The same input in another slot of this action moves here.
        for (BindingSource& own : target->slots) {
            if (own == source) {
                own = {};
            }
        }
    }
    // This write comes after the loop that empties matching slots. The other way round, the loop
    // would wipe the binding just made.
    target->slots[static_cast<std::size_t>(slot)] = source;
    return std::nullopt;
}

void ActionBindings::resetToDefaults() {
    for (BoundAction& a : actions_) {
        a.slots = a.defaults;
    }
}

void ActionBindings::clear() {
    for (BoundAction& a : actions_) {
        a.slots = {};
    }
}

std::string ActionBindings::hint(std::string_view id, bool gamepad) const {
    const BoundAction* a = find(id);
    if (!a) {
        return "";
    }
    if (gamepad) {
        return bindingName(a->slots[static_cast<std::size_t>(BindingSlot::Gamepad)]);
    }
    // The second key stands in when the first is unbound: "forward" without W shows the name of
    // the Up key.
    const BindingSource& key = a->slots[static_cast<std::size_t>(BindingSlot::Key)];
    return bindingName(key.bound() ? key : a->slots[static_cast<std::size_t>(BindingSlot::AltKey)]);
}

}  // namespace platform
