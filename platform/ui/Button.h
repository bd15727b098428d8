#pragma once

#include <functional>
#include <string>

#include "platform/ui/Selectable.h"

namespace platform::ui {

/// A button: a press that ends with the pointer still over it calls `onClick` with the
/// button's own object name, the way interface handlers tell their buttons apart.
class Button final : public Selectable {
  public:
    /// The click action, usually a component's handler keyed by button name.
    std::function<void(const std::string& buttonName)> onClick;

    /// Runs the click action now (a failing action is logged, not thrown on).
    void Press();

    void onPointerUp(const PointerEvent& event, bool inside) override;
};

}  // namespace platform::ui
