#pragma once

#include "platform/core/Behaviour.h"

namespace game {

/// A desktop convenience: F5 switches between full screen at the display's resolution and a
/// 1280 × 720 window.
class FullScreenOption : public platform::Behaviour {
  public:
    static constexpr int kWindowWidth = 1280;
    static constexpr int kWindowHeight = 720;

    void Update() override;
};

/// Quits the application (bound to a quit button).
class ApplicationManager : public platform::Behaviour {
  public:
    /// Ends the run after this frame; logged when the run cannot quit.
    void Quit();

    const platform::OperationTable* operations() const override;
};

}  // namespace game
