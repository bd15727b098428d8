#pragma once

#include "platform/core/Services.h"

namespace platform {

/// What the game asks of the running application: whether the device can reach the network
/// and whether the player asked to quit. The runner installs it and ends the run once a quit
/// is requested; a world without it reads as online and cannot quit.
struct Application : Service {
    bool internetReachable = true;  ///< the device has a network connection
    bool quitRequested = false;     ///< set by `Quit`; the run ends after this frame

    /// Asks the run to end after the current frame.
    void Quit() { quitRequested = true; }
};

}  // namespace platform
