/*
 * Creates the named object, attaches a manager and returns that new component, duplicate or not.
 */
#include "game/ads/HuaweiManagerSetup.h"

#include "game/ads/HuaweiManager.h"
#include "platform/core/World.h"

namespace game {

HuaweiManager& addHuaweiManager(platform::World& world) {
    return world.CreateGameObject(HuaweiManager::kObjectName).AddComponent<HuaweiManager>();
}

}  // namespace game
