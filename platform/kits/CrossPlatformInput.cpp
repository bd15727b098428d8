#include "platform/kits/CrossPlatformInput.h"

namespace platform {

float CrossPlatformInput::axis(std::string_view name, bool raw) const {
    const float control = input_.getControlAxis(name);
    if (control != 0.0f) {
        return control;
    }
    if (input_.hasControlAxis(name) && !Input::isAxisName(name)) {
        return 0.0f;
    }
    // The engine axes, and names nothing knows, which Input reports once.
    return raw ? input_.GetAxisRaw(name) : input_.GetAxis(name);
}

float CrossPlatformInput::GetAxis(std::string_view name) const {
    return axis(name, false);
}

float CrossPlatformInput::GetAxisRaw(std::string_view name) const {
    return axis(name, true);
}

float CrossPlatformInput::GetAxisPointerMotion(std::string_view name) const {
    if (input_.getControlAxis(name) != 0.0f || !Input::isAxisName(name)) {
        return 0.0f;
    }
    return input_.GetAxisPointerMotion(name);
}

CrossPlatformInput::Edges CrossPlatformInput::button(std::string_view name) const {
    const Edges control{input_.getControlButton(name), input_.getControlButtonDown(name),
                        input_.getControlButtonUp(name)};
    Edges device;
    if (Input::isButtonName(name) || !input_.hasControlButton(name)) {
        // A name that is neither a virtual button nor a touch zone is reported by Input.
        device = {input_.GetButton(name), input_.GetButtonDown(name), input_.GetButtonUp(name)};
    }
    // As with two keys of one button: down when the first input goes down, up when the
    // last one comes up.
    const auto heldBefore = [](const Edges& e) { return (e.held && !e.down) || e.up; };
    Edges merged;
    merged.held = control.held || device.held;
    merged.down = (control.down && !heldBefore(device)) || (device.down && !heldBefore(control));
    merged.up = (control.up || device.up) && !merged.held;
    return merged;
}

bool CrossPlatformInput::GetButton(std::string_view name) const {
    return button(name).held;
}

bool CrossPlatformInput::GetButtonDown(std::string_view name) const {
    return button(name).down;
}

bool CrossPlatformInput::GetButtonUp(std::string_view name) const {
    return button(name).up;
}

}  // namespace platform
