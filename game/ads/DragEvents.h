#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace game {

/// Turns a press on its object that moves into drag events, sent to its object's behaviours
/// by name: "BeginDrag" once the pointer has moved `threshold` pixels, "Drag" in each frame
/// it moves after that, "EndDrag" when it is let go. The mouse and the first finger count.
class DragEvents final : public platform::Behaviour {
  public:
    float threshold = 8.0f;  ///< pixels a press travels before it is a drag

    void Update() override;

  private:
    bool pressed_ = false;
    bool dragging_ = false;
    platform::Vector2 from_{0.0f, 0.0f};
    platform::Vector2 last_{0.0f, 0.0f};
};

}  // namespace game
