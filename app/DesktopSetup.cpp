/*
 * Lays the player's stored settings over an engine that installEngine has already built, then lets
 * the command line override them and adds what needs a real window.
 */
#include "app/DesktopSetup.h"

#include <optional>

#include "app/Paths.h"
#include "app/ScreenshotKey.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/settings/Settings.h"
#include "platform/settings/SettingsScreen.h"

namespace app {

void installDesktopSettings(platform::World& world, const Options& options) {
    auto& settings = platform::Settings::install(
        world, xdgDirectory("XDG_CONFIG_HOME", ".config") / "settings.ini");
    // Each side is held on its own: `--width 800` alone passes 800 and nullopt for the height.
    if (options.widthGiven || options.heightGiven) {
        settings.holdWindowSizeForRun(
            options.widthGiven ? std::optional<int>(options.width) : std::nullopt,
            options.heightGiven ? std::optional<int>(options.height) : std::nullopt);
    }
    platform::installSettingsScreen(world);
    auto* screen = world.services().find<platform::Screen>();
    // A headless run still gets its settings, but neither full screen nor the screenshot key.
    if (!screen || screen->headless) {
        return;
    }
    if (options.fullScreen) {
        screen->fullScreen = true;
    }
    installScreenshotKey(world, xdgDirectory("XDG_DATA_HOME", ".local/share") / "screenshots");
}

}  // namespace app
