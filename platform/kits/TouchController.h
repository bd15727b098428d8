#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/kits/TouchZone.h"

namespace platform {

/// The on-screen touch controller: an ordered list of touch zones (buttons and joysticks) that
/// fingers, the mouse and input scripts press. Each frame its zones write the named controls
/// of `Input`: a button zone its button (`getControlButton(name)`), a joystick its stick
/// (`getControlStick(name)`) and the virtual axes it drives (`getControlAxis`), which the game
/// reads through `CrossPlatformInput`. Zone indices are part of the scene's contract: the game
/// shows, hides and switches zones by index.
class TouchController : public Behaviour {
  public:
    /// Appends `zone` to the list and returns its index. While the controller is enabled its
    /// button and axes are known to `Input` at once.
    int addZone(TouchZone zone);
    /// Number of zones.
    int zoneCount() const { return static_cast<int>(zones_.size()); }
    /// Zone number `index`, or nullptr (logged) when there is none; valid until the next
    /// `addZone`.
    TouchZone* zone(int index);
    /// Zone number `index`, or nullptr (logged) when there is none.
    const TouchZone* zone(int index) const;
    /// Index of the first zone named `name`, or -1.
    int findZone(std::string_view name) const;
    /// Shows (`hide` false) or hides zone `index`; an index out of range is logged.
    void setHidden(int index, bool hide);
    /// Switches zone `index`'s button report on or off; an index out of range is logged.
    void setButtonEnabled(int index, bool enabled);
    /// Zone `index`'s rectangle on the current screen, in pixels from the top-left (an empty
    /// rectangle, logged, when there is no such zone).
    TouchRect screenRect(int index) const;

    /// Joins the world's touch-control pass.
    void OnEnable() override;
    /// Leaves it, letting go of every control its zones hold.
    void OnDisable() override;

  private:
    friend class TouchControlSystem;

    bool validIndex(int index, std::string_view caller) const;

    std::vector<TouchZone> zones_;
};

}  // namespace platform
