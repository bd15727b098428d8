#pragma once

#include "app/Options.h"

namespace platform {
class World;
}

namespace app {

/// Puts the player's settings (`$XDG_CONFIG_HOME/kestrel-city/settings.ini`) in force on an
/// installed engine; `--width`/`--height` size the window for this run and `--fullscreen`
/// covers the display, whatever the file says (and the file keeps what it says). A window
/// run also takes F12 screenshots into `$XDG_DATA_HOME/kestrel-city/screenshots`.
void installDesktopSettings(platform::World& world, const Options& options);

}  // namespace app
