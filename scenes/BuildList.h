#pragma once

namespace platform {
class World;
}

namespace scenes {

/// Registers the game's scenes in build order (build index = position in the list).
void registerBuildList(platform::World& world);

}  // namespace scenes
