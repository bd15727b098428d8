#pragma once

#include <string>
#include <vector>

#include "platform/settings/IniFile.h"

namespace platform {

/// How the game's window covers the display.
enum class WindowMode { Windowed, Borderless, FullScreen };

/// The player's desktop settings, as `settings.ini` holds them (format in
/// platform/settings/README.md). Every field has a default and a range; a bad value in the
/// file is reported and replaced by the default.
struct DesktopSettings {
    WindowMode windowMode = WindowMode::Windowed;  ///< windowed, borderless or full screen
    int width = 1280;                              ///< window or full-screen width, pixels
    int height = 720;                              ///< window or full-screen height, pixels
    bool vSync = true;                             ///< wait for the display's refresh
    int frameRateCap = 120;  ///< frames per second at most, 0 for no cap (window runs)
    /// Multisample anti-aliasing: 0, 2, 4 or 8 samples, or -1 for automatic (see
    /// `samplesFor`).
    int msaaSamples = -1;
    int quality = -1;               ///< graphics preset 0 low, 1 middle, 2 high; -1 by memory
    float mouseSensitivity = 1.0f;  ///< scales mouse look, 0.1 to 5
    bool invertMouseY = false;      ///< mouse up looks down
    float masterVolume = 1.0f;      ///< every sound, 0 to 1, under the game's own volume
    float musicVolume = 1.0f;       ///< music, 0 to 1, under the master volume
    float effectsVolume = 1.0f;     ///< every other sound, 0 to 1, under the master volume
    bool pauseOnFocusLoss = true;   ///< game time stops while the window is in the background
    bool muteOnFocusLoss = true;    ///< sound is silent while the window is in the background

    bool operator==(const DesktopSettings&) const = default;
};

/// Reads the known keys of `file` into settings; a missing key keeps its default, a bad one
/// keeps its default and adds a line naming the key, the value and what it takes to
/// `problems` ("display.vsync = maybe: needs true or false; using true").
DesktopSettings readSettings(const IniFile& file, std::vector<IniProblem>& problems);

/// Writes every known key of `settings` into `file`, leaving other lines as they are.
void writeSettings(const DesktopSettings& settings, IniFile& file);

/// The text of a new settings file: a comment naming the format and every key at its value.
std::string newSettingsText(const DesktopSettings& settings);

/// The quality preset by device memory: above 2048 MB high (2), above 1500 MB middle (1),
/// otherwise low (0).
int qualityForMemory(int memoryMb);

/// The multisampling samples for the `msaa` setting: the setting itself, or for automatic
/// (-1) four samples on a graphics card and none on a software renderer, where four samples
/// slow a frame many times over.
int multisampleSamples(int setting, bool softwareRenderer);

}  // namespace platform
