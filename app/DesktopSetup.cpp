#include "app/DesktopSetup.h"

#include "app/Paths.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/settings/Settings.h"
#include "platform/settings/SettingsScreen.h"

namespace app {

void installDesktopSettings(platform::World& world, const Options& options) {
    platform::Settings::install(world, xdgDirectory("XDG_CONFIG_HOME", ".config") / "settings.ini");
    platform::installSettingsScreen(world);
    if (auto* screen = world.services().find<platform::Screen>();
        screen && options.fullScreen && !screen->headless) {
        screen->fullScreen = true;
    }
}

}  // namespace app
