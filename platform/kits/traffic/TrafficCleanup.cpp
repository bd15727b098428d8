/*
 * Polls the distance to the player at intervals and destroys its own game object once shouldGo
 * agrees; Start first tries to fill in a missing player reference.
 */
#include "platform/kits/traffic/TrafficCleanup.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kits/traffic/TrafficVehicle.h"

namespace platform {

void TrafficCleanup::Start() {
    if (!player) {
        if (const auto* vehicle = GetComponent<TrafficVehicle>()) {
            player = vehicle->player;
        }
    }
}

bool TrafficCleanup::shouldGo() const {
    if (!player) {
        return false;
    }
    if (const auto* vehicle = GetComponent<TrafficVehicle>();
        vehicle && vehicle->vehicleStatus == VehicleStatus::Player) {
        return false;
    }
    return Distance(transform().position(), player->position()) > clearDistance;
}

void TrafficCleanup::Update() {
    if (time().time < nextCheck_) {
        return;
    }
    // Counted from now, not from the last due time, so a long frame brings one check instead of
    // several.
    nextCheck_ = time().time + checkInterval;
    if (shouldGo()) {
        world().Destroy(gameObject());
    }
}

}  // namespace platform
