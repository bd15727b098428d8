/*
 * Stores scenes in registration order, so a position in the vector doubles as the build index;
 * both lookups return a copy of the name.
 */
#include "platform/core/Scenes.h"

namespace platform {

int SceneList::add(std::string name, Builder builder) {
    entries_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(entries_.size()) - 1;
}

std::optional<SceneInfo> SceneList::byName(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // If a name was registered twice, the lower build index wins.
        if (entries_[i].name == name) {
            return SceneInfo{entries_[i].name, static_cast<int>(i)};
        }
    }
    return std::nullopt;
}

std::optional<SceneInfo> SceneList::byIndex(int buildIndex) const {
    // With three scenes, 0 to 2 pass.
    if (buildIndex < 0 || buildIndex >= count()) {
        return std::nullopt;
    }
    return SceneInfo{entries_[static_cast<std::size_t>(buildIndex)].name, buildIndex};
}

}  // namespace platform
