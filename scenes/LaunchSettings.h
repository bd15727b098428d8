#pragma once

#include "platform/core/Services.h"

namespace scenes {

/// How the player asked the game to run, as the scene builders need it. The app installs it
/// from the command line; a world without it gets the defaults.
class LaunchSettings : public platform::Service {
  public:
    /// The input mode the gameplay scene's control state starts in: 1 keyboard and mouse,
    /// 2 on-screen touch controls.
    int inputMode = 1;
};

}  // namespace scenes
