#include "app/AssetSearch.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace app {
namespace fs = std::filesystem;
namespace {

bool holdsAssets(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / "city.json", ec);
}

fs::path runningBinary() {
    std::error_code ec;
    const fs::path binary = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : binary;
}

// Whether `binary` lies inside `folder` (a build tree), compared by path components.
bool isInside(const fs::path& binary, const fs::path& folder) {
    const fs::path relative = binary.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

AssetSearch findAssets() {
    if (const char* fromEnv = std::getenv("KESTREL_CITY_ASSETS"); fromEnv && *fromEnv) {
        if (holdsAssets(fromEnv)) {
            return {fromEnv, {}};
        }
        return {{},
                "KESTREL_CITY_ASSETS names " + std::string(fromEnv) +
                    ", which holds no game assets (no city.json)"};
    }
    const fs::path binary = runningBinary();
    std::vector<fs::path> candidates;
    // <prefix>/bin/kestrel-city → <prefix>/share/kestrel-city, wherever the prefix was moved.
    if (!binary.empty()) {
        candidates.push_back(binary.parent_path().parent_path() / "share" / "kestrel-city");
    }
#if defined(KC_SOURCE_ASSETS) && defined(KC_BUILD_TREE)
    // Only programs still in the build tree use the source tree: an installed game that lost
    // its data must say so rather than quietly run from wherever it was built.
    if (binary.empty() || isInside(binary, KC_BUILD_TREE)) {
        candidates.emplace_back(KC_SOURCE_ASSETS);
    }
#endif
    std::string looked;
    for (const fs::path& candidate : candidates) {
        if (candidate.empty()) {
            continue;
        }
        if (holdsAssets(candidate)) {
            return {candidate, {}};
        }
        looked += (looked.empty() ? "" : ", ") + candidate.string();
    }
    return {{},
            "no game assets found (looked in " + looked +
                "); set KESTREL_CITY_ASSETS to the folder that holds city.json"};
}

}  // namespace app
