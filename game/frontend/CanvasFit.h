#pragma once

#include "platform/core/Behaviour.h"

namespace game {

/// Keeps a canvas's whole reference layout on the screen at any shape: narrower screens than
/// the layout scale by width, wider ones by height, so a 1280 × 720 design fits 800 × 600 and
/// a portrait 720 × 1280 screen as well as 1920 × 1080. Sits beside the canvas.
class CanvasFit : public platform::Behaviour {
  public:
    void Start() override { Update(); }
    void Update() override;
};

}  // namespace game
