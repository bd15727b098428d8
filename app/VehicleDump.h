#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class World;
}

namespace app {

/// The vehicle the player is getting into, drives or is getting out of: its name, kind
/// ("car" or "bike"), speed (km/h), gear, `vehicleStatus`, the entry step, hit points and its
/// position; null on foot.
nlohmann::ordered_json playerVehicleState(platform::World& world);

/// Every motorbike of the scene: `{ "position", "yaw", "vehicleStatus", "handle": where the
/// player stands to get on, "rider": whether an AI rider is on it }`, so scripts can find one.
nlohmann::ordered_json bikesState(platform::World& world);

/// The story passenger's state: its step, whether it is switched on, at the door, riding,
/// getting out or leaving, and where it is; null when the scene has none.
nlohmann::ordered_json passengerState(platform::World& world);

}  // namespace app
