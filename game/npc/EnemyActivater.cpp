/*
 * Turns a trigger entry into an alert: the entering collider is traced to the object that moves,
 * that object is tested by tag, and a match raises `activeEnemy` on the listed officers. Nothing
 * is remembered between entries.
 */
#include "game/npc/EnemyActivater.h"

#include "game/npc/AICharacterControl.h"
#include "game/vehicles/AIVehicle.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void EnemyActivater::OnTriggerEnter(platform::Collider& other) {
    if (nearObjController.empty()) {
        return;
    }
    // A body's parts enter with it: the object that moves is the one that counts.
    const platform::Rigidbody* body = other.attachedRigidbody();
    const platform::GameObject& entering = body ? body->gameObject() : other.gameObject();
    if (entering.CompareTag("Vehicle")) {
        const auto* vehicle = entering.GetComponentInParent<AIVehicle>();
        // The tag alone is not enough: a vehicle with any other status, or with no AIVehicle above
        // it, alerts nobody.
        if (vehicle && vehicle->vehicleStatus == VehicleStatus::Player) {
            alertAll();
        }
    }
    if (entering.CompareTag("Player")) {
        alertAll();
    }
}

void EnemyActivater::alertAll() {
    for (const auto& person : nearObjController) {
        // An officer whose reference is empty is passed over.
        if (AICharacterControl* officer = person.get()) {
            officer->activeEnemy = true;
        }
    }
}

}  // namespace game
