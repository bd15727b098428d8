#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Services.h"
#include "platform/settings/DesktopSettings.h"
#include "platform/settings/IniFile.h"

namespace platform {

class World;

/// The player's desktop settings of a run: read from `settings.ini` when installed (a
/// missing file is written with the defaults, bad values are logged and defaulted), applied
/// to the screen, the mouse look, the sound mix and the input's key bindings, kept in step with
/// full-screen switches, and saved on every change, keeping the lines of the file the game
/// does not know.
///
/// While the window is in the background, game time stands still (time scale 0) and sound is
/// silent, each as the settings say; getting the focus back restores the time scale the game
/// had, unless the game set it meanwhile (its own pause panel stays paused).
///
/// Menus open the settings screen with `openScreen()` (see platform/settings/README.md).
class Settings : public Service {
  public:
    /// Reads `file` and applies it to `world` (display settings only when the world has a
    /// window); registers the focus listener and the hook that follows full-screen switches.
    static Settings& install(World& world, std::filesystem::path file);

    /// Use `install`.
    Settings(World& world, std::filesystem::path file);

    /// The settings in force.
    const DesktopSettings& current() const { return settings_; }
    /// Puts `settings` in force and saves them.
    void change(const DesktopSettings& settings);
    /// Gives the window this size for the run (the command line's `--width`/`--height`; an
    /// empty one keeps the file's) without writing it to the file. It holds until the player
    /// picks another size in the settings.
    void holdWindowSizeForRun(std::optional<int> width, std::optional<int> height);
    /// Writes the settings file, the input's key bindings included; false (logged) when it
    /// cannot be written. Screens call it after changing the bindings.
    bool save();
    /// The settings file.
    const std::filesystem::path& file() const { return file_; }

    /// Asks for the settings screen to show (menus and the pause panel call this).
    void openScreen() { screenOpen_ = true; }
    /// Opens the settings screen of `world`'s run; a world without settings (a test's) logs
    /// why nothing opened.
    static void openScreenOf(World& world);
    /// Closes the settings screen.
    void closeScreen() { screenOpen_ = false; }
    /// Whether the settings screen shows.
    bool screenOpen() const { return screenOpen_; }

  private:
    void load();
    void loadBindings();
    void apply();
    void followScreen();
    void onFocus(bool hasFocus);

    World& world_;
    std::filesystem::path file_;
    IniFile ini_;
    DesktopSettings settings_;
    bool screenOpen_ = false;
    bool pausedByFocus_ = false;
    float timeScaleBeforeFocusLoss_ = 1.0f;
    std::uint64_t timeScaleChangesAtPause_ = 0;  // the world's count right after pausing
    std::optional<int> runWidth_;                // this run's window size, not saved
    std::optional<int> runHeight_;
    bool fullScreenSeen_ = false;     // the screen's full-screen state the settings last matched
    bool softwareMsaaNoted_ = false;  // the log has said why automatic anti-aliasing is off
};

}  // namespace platform
