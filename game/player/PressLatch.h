#pragma once

#include <cstdint>

namespace game {

/// Carries a button press from the frame it happened in to the next physics step. A press is
/// a per-frame edge, but a frame shorter than the physics step may run no step at all (at 60
/// frames a second one frame in six), so a tap read only inside the step would sometimes be
/// lost. The step acts on a press once: from its own frame, or latched by an earlier frame's
/// update that ran no step after it.
class PressLatch {
  public:
    /// In the physics step: whether a press is due (pressed in this frame and not yet taken,
    /// or latched before). Taking it clears it.
    bool take(bool pressedThisFrame, std::int64_t frame) {
        const bool due = latched_ || (pressedThisFrame && takenInFrame_ != frame);
        if (due) {
            latched_ = false;
            takenInFrame_ = frame;
        }
        return due;
    }
    /// In the frame's update, after its physics steps: keeps a press no step has taken.
    void latch(bool pressedThisFrame, std::int64_t frame) {
        if (pressedThisFrame && takenInFrame_ != frame) {
            latched_ = true;
        }
    }

  private:
    bool latched_ = false;
    std::int64_t takenInFrame_ = -1;
};

}  // namespace game
