/*
 * Turns a pointer release into a call of the button's action. onPointerUp drops releases that end
 * outside the button or while it is not interactable; Press itself makes neither check, so a
 * direct call runs the action regardless.
 */
#include "platform/ui/Button.h"

#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform::ui {

void Button::Press() {
    const std::string name = gameObject().name();  // a copy: the action may rename it
    if (!onClick) {
        Log::Warning("Button " + name + " was pressed but has no click action");
        return;
    }
    try {
        onClick(name);
    } catch (const std::exception& e) {
        Log::Error("Button " + name + ": click action failed: " + e.what());
    } catch (...) {
        Log::Error("Button " + name + ": click action failed");
    }
}

void Button::onPointerUp(const PointerEvent& /*event*/, bool inside) {
    if (inside && IsInteractable()) {
        Press();
    }
}

}  // namespace platform::ui
