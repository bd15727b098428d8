#pragma once

#include <ctime>
#include <filesystem>

namespace platform {
class World;
}

namespace app {

/// A file in `folder` no earlier screenshot holds, named after the local time `taken`
/// ("kestrel-city-2027-01-04-031505.png"; "-2", "-3"... after it when several share a second).
std::filesystem::path screenshotPath(const std::filesystem::path& folder, std::time_t taken);

/// F12 writes the frame it is pressed in (scene and interface) as PNG into `folder`
/// (`$XDG_DATA_HOME/kestrel-city/screenshots`), making the folder when first needed; each
/// shot and each failure is logged.
void installScreenshotKey(platform::World& world, std::filesystem::path folder);

}  // namespace app
