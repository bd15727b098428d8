#pragma once

#include <filesystem>

#include "app/Options.h"

namespace platform {
class World;
}

namespace app {

/// What the run got from installing the engine services.
struct EngineServices {
    bool windowOpen = false;  ///< a window and GL context exist
    std::string failure;      ///< why a requested window could not open (empty when fine)
};

/// Installs the engine services in frame order: input (with the script player's hook, which
/// the caller registers first), window when not headless, physics, navigation, renderer,
/// interface, animators and audio. `assets` is the folder of the scene author's data.
EngineServices installEngine(platform::World& world, const Options& options,
                             const std::filesystem::path& assets);

/// The assets folder as `findAssets` (AssetSearch.h) finds it; empty when there is none.
std::filesystem::path assetsDirectory();

}  // namespace app
