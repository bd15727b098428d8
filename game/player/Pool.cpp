/*
 * Ends the game when the vehicle the player drives enters the water: the trigger filters by tag
 * and driver, switches the look at once and schedules GameOver by name.
 */
#include "game/player/Pool.h"

#include "game/player/UnderwaterLook.h"
#include "game/state/GlobalConstant.h"
#include "platform/core/GameObject.h"
#include "platform/kits/traffic/TrafficVehicle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

constexpr float kDrowningDelay = 2.0f;

bool isVehicleTag(const platform::GameObject& object) {
    return object.CompareTag("Vehicle") || object.CompareTag("P_Vehicle");
}

}  // namespace

void Pool::OnTriggerEnter(platform::Collider& other) {
    // A vehicle's colliders may hang below its body, which carries the tag.
    const platform::Rigidbody* body = other.attachedRigidbody();
    // Falls back to the collider's own object when no rigidbody is attached.
    const platform::GameObject& vehicle = body ? body->gameObject() : other.gameObject();
    // Either tag is enough, on the collider or on the body.
    if (!isVehicleTag(other.gameObject()) && !isVehicleTag(vehicle)) {
        return;
    }
    const auto* traffic = other.GetComponentInParent<platform::TrafficVehicle>();
    if (!traffic || traffic->vehicleStatus != platform::VehicleStatus::Player) {
        return;
    }
    showUnderwaterLook(world(), nullptr);
    // The string must match the entry in operations(), as the call is made by name.
    Invoke("GameOver", kDrowningDelay);
}

void Pool::GameOver() {
    GlobalConstant::isGameOver = true;
}

const platform::OperationTable* Pool::operations() const {
    static const platform::OperationTable table{
        {"GameOver", &Pool::GameOver},
    };
    return &table;
}

}  // namespace game
