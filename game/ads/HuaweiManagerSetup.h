#pragma once

namespace platform {
class World;
}

namespace game {

class HuaweiManager;

/// Puts an advert manager in the scene being built, on a root object named as the host
/// expects (`HuaweiManager::kObjectName`). The first scene's manager is kept for the whole
/// run; a later scene's one removes itself, so every scene may call this.
HuaweiManager& addHuaweiManager(platform::World& world);

}  // namespace game
