/*
 * Carries key and gamepad bindings between the bindings section of an IniFile and an
 * ActionBindings. Both directions build their file keys the same way, so what writeBindings stores
 * is what readBindings looks up. Reading takes two passes: the first settles the wanted source of
 * each slot, the second empties the table and binds those sources in order.
 */
#include "platform/settings/BindingSettings.h"

#include <string>

namespace platform {
namespace {

constexpr const char* kSection = "bindings";
constexpr BindingSlot kSlots[] = {BindingSlot::Key, BindingSlot::AltKey, BindingSlot::Gamepad};

// The main key uses the bare action id and the other slots add a suffix: an action jump gives
// jump, jump.alt and jump.pad.
std::string keyFor(const BoundAction& action, BindingSlot slot) {
    switch (slot) {
        case BindingSlot::AltKey:
            return std::string(action.id) + ".alt";
        case BindingSlot::Gamepad:
            return std::string(action.id) + ".pad";
        case BindingSlot::Key:
            break;
    }
    return action.id;
}

}  // namespace

void readBindings(const IniFile& file, ActionBindings& bindings,
                  std::vector<IniProblem>& problems) {
    struct Wanted {
        const char* id;
        BindingSlot slot;
        BindingSource source;
        std::string key;
    };
    std::vector<Wanted> wanted;
    for (const BoundAction& action : bindings.actions()) {
        for (const BindingSlot slot : kSlots) {
            BindingSource source = action.defaults[static_cast<std::size_t>(slot)];
            const std::string key = keyFor(action, slot);
            if (const auto text = file.get(kSection, key)) {
                // An unknown name leaves source at the slot's default, which the message then
                // names.
                if (auto named = bindingFromName(*text)) {
                    source = *named;
                } else {
                    problems.push_back({file.lineOf(kSection, key),
                                        std::string(kSection) + "." + key + " = " + *text +
                                            ": not a key or gamepad input; using " +
                                            (source.bound() ? bindingName(source) : "none")});
                }
            }
            wanted.push_back({action.id, slot, source, key});
        }
    }
    // Bound one by one from empty, so a file that swaps two keys is no conflict.
    bindings.clear();
    for (const Wanted& w : wanted) {
        // Of two slots wanting one input, the earlier in this list gets it. The reported line is 0
        // when the refused source was a default without an entry in the file.
        if (auto refused = bindings.bind(w.id, w.slot, w.source)) {
            problems.push_back(
                {file.lineOf(kSection, w.key),
                 std::string(kSection) + "." + w.key + ": " + *refused + "; left unbound"});
        }
    }
}

void writeBindings(const ActionBindings& bindings, IniFile& file) {
    for (const BoundAction& action : bindings.actions()) {
        for (const BindingSlot slot : kSlots) {
            // Takes the current slots, not the defaults, so a slot left unbound by a conflict is
            // saved as unbound.
            file.set(kSection, keyFor(action, slot),
                     bindingName(action.slots[static_cast<std::size_t>(slot)]));
        }
    }
}

}  // namespace platform
