#pragma once

namespace platform {

class World;

/// Adds the settings screen to `world` (after the interface and `Settings` services): a
/// window over the game with the display, sound-and-mouse and controls pages, shown while
/// `Settings::screenOpen()` and switched by Escape. Every change is put in force and saved
/// at once. On the controls page a binding's button waits for the next key, mouse button or
/// gamepad input (Escape cancels) and says so when another action has it; "Reset to
/// defaults" restores every binding.
void installSettingsScreen(World& world);

}  // namespace platform
