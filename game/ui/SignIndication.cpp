/*
 * Checks the vehicle's status on every update and destroys the sign's own object once that is
 * Player; without a vehicle the sign stays.
 */
#include "game/ui/SignIndication.h"

#include "game/vehicles/AIVehicle.h"
#include "platform/core/World.h"

namespace game {

void SignIndication::Update() {
    const AIVehicle* vehicle = aiVehicel.get();
    if (vehicle && vehicle->vehicleStatus == AIVehicle::VehicleStatus::Player) {
        world().Destroy(gameObject());
    }
}

}  // namespace game
