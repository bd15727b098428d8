/*
 * Keeps the playable bodies as a list made once and looks templates up by name: playable bodies
 * first, then the pedestrian roles, then the two bags. The first match wins, so a playable look
 * that shared a role's name would hide that role.
 */
#include "scenes/prefabs/Catalogue.h"

#include <string>

#include "platform/core/Log.h"
#include "scenes/prefabs/CharacterBody.h"
#include "scenes/prefabs/Pedestrians.h"
#include "scenes/prefabs/Pickups.h"

namespace scenes {

const std::vector<platform::Prefab>& characterPrefabs() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between calls.
    static const std::vector<platform::Prefab> prefabs = [] {
        std::vector<platform::Prefab> list;
        for (std::size_t i = 0; i < playerLooks().size(); ++i) {
            list.emplace_back(
                playerLooks()[i].name, [i](platform::World& world) -> platform::GameObject& {
                    return *buildCharacterBody(world, playerLooks()[i], BodyKind::player).root;
                });
        }
        return list;
    }();
    return prefabs;
}

platform::Prefab findPrefab(std::string_view name) {
    for (const platform::Prefab& prefab : characterPrefabs()) {
        if (prefab.name() == name) {
            return prefab;
        }
    }
    // Relies on the roles being numbered from 0 without gaps and on Other being the last; a role
    // added after it would not be found.
    for (int role = 0; role <= static_cast<int>(PedestrianRole::Other); ++role) {
        platform::Prefab prefab = pedestrianBodyPrefab(static_cast<PedestrianRole>(role), 0);
        if (prefab.name() == name) {
            return prefab;
        }
    }
    if (name == "MoneyBag") {
        return moneyBagPrefab();
    }
    if (name == "HealthBag") {
        return healthBagPrefab();
    }
    platform::Log::Error("No prefab called '" + std::string(name) + "'");
    return {};
}

}  // namespace scenes
