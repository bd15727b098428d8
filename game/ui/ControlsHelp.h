#pragma once

#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/input/ActionBindings.h"
#include "platform/ui/Text.h"

namespace game {

/// The help panel's text, written from the controls as they are bound now: a rebound action
/// shows its new key, and a player on a gamepad reads the gamepad's inputs.
class ControlsHelp : public platform::Behaviour {
  public:
    /// What the panel says on keys and mouse, with "{id}" where action `id`'s key goes (scene).
    std::string keyboardText;
    /// The same for a gamepad (scene).
    std::string gamepadText;
    platform::Ref<platform::ui::Text> text;  ///< the label it writes (scene)

    /// `pattern` with each "{id}" of a known action replaced by what it is bound to on the
    /// device: "Left Shift", "Right Trigger", or "(unbound)". Braces around anything else stay.
    static std::string fill(std::string_view pattern, const platform::ActionBindings& bindings,
                            bool gamepad);

    void OnEnable() override { refresh(); }
    void Update() override { refresh(); }

  private:
    void refresh();
};

}  // namespace game
