/*
 * Lets the traffic kit read and adjust the game's vehicle and pedestrian numbers without knowing
 * the game's manager. Each call looks the manager up again and keeps no copy, so there is nothing
 * here to refresh.
 */
#include "game/vehicles/TrafficRegistryBridge.h"

#include "game/state/AIContoller.h"
#include "game/state/StatusInGame.h"
#include "platform/core/GameObject.h"

namespace game {

std::optional<platform::TrafficCounts> TrafficRegistryBridge::counts() const {
    const AIContoller* manager = AIContoller::manager.get();
    if (!manager) {
        // Absent rather than zeros, so a caller can tell a missing manager from an empty street.
        return std::nullopt;
    }
    return platform::TrafficCounts{manager->maxVehicles, manager->currentVehicles,
                                   manager->maxHumans, manager->currentHumans};
}

void TrafficRegistryBridge::changeVehicles(int delta) {
    // With no manager the change is dropped, not stored for later.
    if (AIContoller* manager = AIContoller::manager.get()) {
        manager->currentVehicles += delta;
    }
}

void TrafficRegistryBridge::changeHumans(int delta) {
    if (AIContoller* manager = AIContoller::manager.get()) {
        manager->currentHumans += delta;
    }
}

platform::Transform* TrafficRegistryBridge::player() const {
    const AIContoller* manager = AIContoller::manager.get();
    return manager ? manager->player.get() : nullptr;
}

bool TrafficRegistryBridge::humanCountsAsLive(const platform::GameObject& human) const {
    const auto* status = human.GetComponent<StatusInGame>();
    // A pedestrian without hit points cannot have died by them, so it counts as live.
    return !status || status->hp > 0.0f;
}

}  // namespace game
