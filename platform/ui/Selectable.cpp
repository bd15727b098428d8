/*
 * Derives a widget's look from its flags and pointer count, and picks the matching tint.
 */
#include "platform/ui/Selectable.h"

namespace platform::ui {

// The order sets priority: not interactable beats pressed, and pressed beats hovered, so a held
// widget stays Pressed when the pointer slides off it.
SelectionState Selectable::state() const {
    if (!interactable) {
        return SelectionState::Disabled;
    }
    if (pressingPointers_ > 0) {
        return SelectionState::Pressed;
    }
    return hovered_ ? SelectionState::Highlighted : SelectionState::Normal;
}

Color Selectable::currentTint() const {
    switch (state()) {
        case SelectionState::Highlighted:
            return colors.highlightedColor;
        case SelectionState::Pressed:
            return colors.pressedColor;
        case SelectionState::Disabled:
            return colors.disabledColor;
        case SelectionState::Normal:
            break;
    }
    return colors.normalColor;
}

void Selectable::OnDisable() {
    // A press in progress ends with the object's activity; its release will not click.
    pressingPointers_ = 0;
    hovered_ = false;
    // Counts up instead of setting a flag, so re-enabling the widget does not hide that a disable
    // happened during a press.
    ++disables_;
}

}  // namespace platform::ui
