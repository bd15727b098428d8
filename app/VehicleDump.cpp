/*
 * Turns live vehicle objects into JSON snapshots: the player's current vehicle, the scene's bikes
 * and the passenger. The public functions look their objects up in the world on each call, only
 * read them, and share the enum-to-text and position helpers. A missing player vehicle or
 * passenger becomes JSON null, while a scene without bikes gives an empty array. Keys come out in
 * the order written here, because ordered_json keeps insertion order.
 */
#include "app/VehicleDump.h"

#include "game/vehicles/AIPassenger.h"
#include "game/vehicles/AIVehicle.h"
#include "game/vehicles/BikeComponents.h"
#include "game/vehicles/DriveVehicle.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"

namespace app {
namespace {

using json = nlohmann::ordered_json;

// Serves both the player and the passenger, whose steps share this enum. A value outside the
// listed cases falls past the switch and yields "?".
const char* carStepName(game::PlayerCarStatus step) {
    switch (step) {
        case game::PlayerCarStatus::Idle:
            return "Idle";
        case game::PlayerCarStatus::OpenDoor:
            return "OpenDoor";
        case game::PlayerCarStatus::inCar:
            return "inCar";
        case game::PlayerCarStatus::RollDoor:
            return "RollDoor";
        case game::PlayerCarStatus::Sit:
            return "Sit";
        case game::PlayerCarStatus::OutCar:
            return "OutCar";
        case game::PlayerCarStatus::CloseDoor:
            return "CloseDoor";
    }
    return "?";
}

const char* bikeStepName(game::PlayerBikeStatus step) {
    switch (step) {
        case game::PlayerBikeStatus::Idle:
            return "Idle";
        case game::PlayerBikeStatus::GettingOn:
            return "GettingOn";
        case game::PlayerBikeStatus::Sit:
            return "Sit";
        case game::PlayerBikeStatus::GettingOff:
            return "GettingOff";
    }
    return "?";
}

const char* statusName(game::VehicleStatus status) {
    switch (status) {
        case game::VehicleStatus::EmptyOff:
            return "EmptyOff";
        case game::VehicleStatus::EmptyOn:
            return "EmptyOn";
        case game::VehicleStatus::AI:
            return "AI";
        case game::VehicleStatus::Player:
            return "Player";
    }
    return "?";
}

json position(const platform::Transform& t) {
    const platform::Vector3 p = t.position();
    return json::array({p.x, p.y, p.z});
}

}  // namespace

json playerVehicleState(platform::World& world) {
    platform::GameObject* player = world.FindWithTag("Player");
    const game::DriveVehicle* drive = player ? player->GetComponent<game::DriveVehicle>() : nullptr;
    // With both flags clear the result is null, even if m_AIVehicle still points at a vehicle.
    if (!drive || !(drive->gettingOnCar || drive->gettingOnBike)) {
        return nullptr;
    }
    const game::AIVehicle* vehicle = drive->m_AIVehicle.get();
    if (!vehicle) {
        return nullptr;
    }
    // The bike flag decides alone: if both flags were set, the step would come from
    // playerBikeStatus and playerCarStatus would be ignored.
    const bool bike = drive->gettingOnBike;
    const platform::Animator* animator = drive->m_Animator.get();
    const platform::AnimatorStateInfo clip =
        animator ? animator->GetCurrentAnimatorStateInfo(0) : platform::AnimatorStateInfo{};
    // Both arms of the hp choice are wrapped in json because a conditional needs one common type;
    // a vehicle without a status object gets null there, not 0.
    return {{"name", vehicle->gameObject().name()},
            {"kind", bike ? "bike" : "car"},
            {"speed", vehicle->vehicleSpeed},
            {"gear", vehicle->currentGear},
            {"vehicleStatus", statusName(vehicle->vehicleStatus)},
            {"step",
             bike ? bikeStepName(drive->playerBikeStatus) : carStepName(drive->playerCarStatus)},
            {"clip", clip.clipName},
            {"clipTime", clip.normalizedTime},
            {"hp", vehicle->status ? json(vehicle->status->hp) : json(nullptr)},
            {"position", position(vehicle->transform())},
            {"yaw", vehicle->transform().eulerAngles().y}};
}

json bikesState(platform::World& world) {
    // A default-constructed json is null, so without the explicit array a scene with no bikes
    // would dump null instead of [].
    json bikes = json::array();
    for (const game::BikeComponents* bike : world.FindObjectsOfType<game::BikeComponents>()) {
        const platform::Transform& t = bike->transform();
        // AIVehicle is optional on a bike; without it the status reads "none", distinct from the
        // "?" of an unlisted enum value.
        const game::AIVehicle* traffic = bike->gameObject().GetComponent<game::AIVehicle>();
        const platform::Transform* handle = bike->handleTrigger.get();
        bikes.push_back({{"position", position(t)},
                         {"yaw", t.eulerAngles().y},
                         {"vehicleStatus", traffic ? statusName(traffic->vehicleStatus) : "none"},
                         {"handle", handle ? position(*handle) : json(nullptr)},
                         {"rider", static_cast<bool>(bike->driver)}});
    }
    return bikes;
}

json passengerState(platform::World& world) {
    const game::AIPassenger* passenger = world.FindObjectOfType<game::AIPassenger>();
    if (!passenger) {
        return nullptr;
    }
    // Riding means being parented directly to the seat. The seat is tested first so that a missing
    // seat and a missing parent, both null, do not compare equal and report a ride.
    const platform::Transform* seat = passenger->sitPoint.get();
    return {{"name", passenger->gameObject().name()},
            {"enabled", passenger->enabled()},
            {"step", carStepName(passenger->playerCarStatus)},
            {"isStop", passenger->isStop},
            {"riding", seat && passenger->transform().parent() == seat},
            {"isRun", passenger->isRun},
            {"isDestroy", passenger->isDestroy},
            {"position", position(passenger->transform())}};
}

}  // namespace app
