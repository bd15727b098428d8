#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "platform/ui/Selectable.h"

namespace game {

/// Keyboard and gamepad use of a screen: the arrows, the d-pad or the left stick move the
/// selection to the nearest control in that direction, Return or A presses it (left and right
/// change a selected slider), Escape or B presses the screen's back button. The selected
/// control wears a bright frame, so the player always sees where they are. Only controls
/// under `scope` that a pointer could press now (shown, interactable, not covered by another
/// panel) take part, so an open dialog keeps the selection to itself.
class MenuNavigation : public platform::Behaviour {
  public:
    platform::Ref<platform::GameObject> scope;  ///< the screen; its own object when unset
    /// Names of the buttons Escape or B presses, the first pressable one in this order.
    std::vector<std::string> backButtons;
    /// Share of a slider's range one left or right step changes.
    float sliderStep = 0.1f;

    /// The left stick counts as pushed beyond this, and as let go below half of it.
    static constexpr float kStickPush = 0.6f;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    /// The control the selection is on, or nullptr.
    platform::ui::Selectable* selected() const { return selected_.get(); }
    /// Moves the selection to `control` (one of the screen's controls).
    void select(platform::ui::Selectable& control);

  private:
    std::vector<platform::ui::Selectable*> candidates() const;
    platform::ui::Selectable* nearestFrom(
        const platform::ui::Selectable& from, platform::Vector2 direction,
        const std::vector<platform::ui::Selectable*>& among) const;
    platform::Vector2 requestedDirection();
    void pressBack(const std::vector<platform::ui::Selectable*>& among);
    void placeFrame();
    platform::GameObject& frame();

    platform::Ref<platform::ui::Selectable> selected_;
    platform::Ref<platform::GameObject> frame_;
    bool stickHeld_ = false;
};

}  // namespace game
