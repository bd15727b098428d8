#pragma once

#include <filesystem>
#include <string>

namespace app {

/// Where the scene author's data was found, or why it was not.
struct AssetSearch {
    std::filesystem::path folder;  ///< the asset folder; empty when none was found
    std::string problem;           ///< what was looked at, when `folder` is empty
};

/// Finds the asset folder, in order: `KESTREL_CITY_ASSETS` when set (it must then hold the
/// assets: a wrong value is an error, not a reason to look elsewhere); `share/kestrel-city`
/// beside the installed binary's `bin` folder; the source tree's `assets` for programs that
/// still lie in the build tree. A folder holds the assets when it has `city.json`.
AssetSearch findAssets();

}  // namespace app
