#pragma once

#include <string_view>

namespace platform {

/// The owner of the on-screen controls (the touch-controller kit). While one is set on an
/// Input, scripted presses of named controls go to it, so it can judge them as it judges a
/// finger (a hidden control ignores both) instead of writing the named controls directly.
class ControlRouter {
  public:
    virtual ~ControlRouter() = default;

    /// A script presses (`down`) or releases the on-screen control `name`.
    virtual void routeControlButton(std::string_view name, bool down) = 0;
    /// A script deflects the on-screen joystick `name` to (x, y); (0, 0) lets it go.
    virtual void routeControlStick(std::string_view name, float x, float y) = 0;
};

}  // namespace platform
