#pragma once

#include "platform/core/Behaviour.h"

namespace scenes {

/// Keyboard-and-mouse play: the mouse pointer is captured and hidden so the mouse turns the
/// camera without running into the window's edge. Escape lets it go (and takes it back), and
/// it is let go when the play ends or the scene goes.
class DesktopCursor : public platform::Behaviour {
  public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void capture(bool captured);

    bool captured_ = false;
    bool released_ = false;  // the player let the pointer go with Escape
};

}  // namespace scenes
