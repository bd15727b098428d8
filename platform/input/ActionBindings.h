#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"

namespace platform {

/// A physical input an action can be bound to: a key or mouse button, a gamepad button or a
/// gamepad trigger (pressed past half its travel).
struct BindingSource {
    enum class Kind : std::uint8_t { None, Key, PadButton, PadTrigger };
    Kind kind = Kind::None;                          ///< which of the fields below counts
    KeyCode key = KeyCode::A;                        ///< for `Key`
    GamepadButton button = GamepadButton::A;         ///< for `PadButton`
    GamepadAxis trigger = GamepadAxis::LeftTrigger;  ///< for `PadTrigger`

    static BindingSource ofKey(KeyCode k) { return {Kind::Key, k, {}, {}}; }
    static BindingSource ofButton(GamepadButton b) { return {Kind::PadButton, {}, b, {}}; }
    static BindingSource ofTrigger(GamepadAxis t) { return {Kind::PadTrigger, {}, {}, t}; }
    bool bound() const { return kind != Kind::None; }
    bool isGamepad() const { return kind == Kind::PadButton || kind == Kind::PadTrigger; }
    bool operator==(const BindingSource&) const = default;
};

/// The name of `source` as the settings file and the screens write it: a key's script name
/// ("LeftShift", "MouseRight"), "Pad" and a button or trigger name ("PadA", "PadRightTrigger"),
/// or "" when unbound.
std::string bindingName(const BindingSource& source);
/// The source named `name` ("" is unbound); nullopt for a name that is none of them.
std::optional<BindingSource> bindingFromName(std::string_view name);

/// The places of an action's bindings: its key, a second key, and its gamepad input.
enum class BindingSlot : std::uint8_t { Key, AltKey, Gamepad };

/// One remappable action of keyboard-and-mouse play: the key the game reads for it (its
/// default key) and what the player bound to it.
struct BoundAction {
    const char* id;                         ///< settings name ("sprint")
    const char* label;                      ///< what screens show ("Sprint")
    KeyCode gameKey;                        ///< the key the game's code reads
    std::array<BindingSource, 3> slots;     ///< by BindingSlot
    std::array<BindingSource, 3> defaults;  ///< the bindings a reset restores
};

/// The remappable actions and their bindings. The game reads each action as its default key
/// (`GetKey(KeyCode::LeftShift)` is "sprint"); `Input` makes that key follow the inputs bound
/// to the action and nothing else, so a rebound action fires only on its new inputs. Keys that
/// are no action's game key pass through unchanged.
class ActionBindings {
  public:
    /// Every action at its default bindings.
    ActionBindings();

    /// Number of actions.
    static constexpr std::size_t kCount = 15;
    /// The actions, in screen order.
    const std::array<BoundAction, kCount>& actions() const { return actions_; }
    /// The action whose settings name is `id`, or nullptr.
    const BoundAction* find(std::string_view id) const;

    /// Binds `source` to `slot` of action `id`. Refused, with the message to show, when the
    /// action is unknown, the source does not fit the slot (a gamepad input in a key slot or
    /// the reverse) or another action already has it ("LeftShift is already bound to
    /// Sprint"). Binding an unbound source clears the slot. Returns nullopt when done.
    std::optional<std::string> bind(std::string_view id, BindingSlot slot, BindingSource source);
    /// Every action back to its default bindings.
    void resetToDefaults();
    /// Every slot of every action unbound (before binding a whole table).
    void clear();
    /// Whether `key` is some action's game key (it then follows that action's bindings only).
    bool isGameKey(KeyCode key) const { return gameKeys_[static_cast<std::size_t>(key)]; }
    /// What a hint shows for action `id` on the device in use: its gamepad input when
    /// `gamepad`, else its key ("PadX", "X"); "" when unbound or unknown.
    std::string hint(std::string_view id, bool gamepad) const;

  private:
    BoundAction* findMutable(std::string_view id);

    std::array<BoundAction, kCount> actions_;
    std::array<bool, kKeyCodeCount> gameKeys_{};
};

}  // namespace platform
