#pragma once

#include "app/Options.h"

namespace platform {
class World;
}

namespace app {

/// Puts the player's settings (`$XDG_CONFIG_HOME/kestrel-city/settings.ini`) in force on an
/// installed engine; `--fullscreen` then covers the display whatever the file says.
void installDesktopSettings(platform::World& world, const Options& options);

}  // namespace app
