#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Math.h"

namespace platform {
class AudioSystem;
class World;
}  // namespace platform

namespace scenes {

/// The hip height of the prefabs' figures riding astride above their root: a seat point this
/// far below a saddle seats a rider on it.
inline constexpr float kSeatedHipsHeight = 0.47f;

/// Makes `point` a door zone: a trigger box of `size` standing on it, on layer 2, tagged
/// "HandleTrigger".
void addDoorZone(platform::GameObject& point, const platform::Vector3& size);

/// The switch views of a vehicle as children of `root`: a far chase view `distance` behind
/// and above `height`, a view from the bonnet at `bonnetZ`, a high view over `top`.
std::vector<platform::Ref<platform::Transform>> cameraViewPoints(platform::GameObject& root,
                                                                 float distance, float height,
                                                                 float top, float bonnetZ);

/// A looping engine sound on `root` (no clip without an audio system), started by the
/// controller when someone drives.
platform::AudioSource& addEngineSound(platform::GameObject& root, platform::AudioSystem* audio);

/// How a seated driver sits: in a car seat, or astride a saddle with the feet on the pegs.
enum class DriverSeat { car, saddle };

/// Seats a driver figure (its look picked by `seed`) on `seat`: held by the seat, its
/// capsule off so it does not push the vehicle, playing the sitting clip for `kind`.
platform::Transform* seatDriver(platform::World& world, platform::Transform& seat,
                                std::uint32_t seed, DriverSeat kind = DriverSeat::car);

/// The "passengerSitPoint" trigger (layer 2) at local `at` on `root`, where a passenger
/// walking to the passenger door stops.
platform::GameObject& addPassengerZone(platform::GameObject& root, const platform::Vector3& at);

/// Two weapon crates at local `at` (the boot lid) on `root`, inactive until the story shows
/// them.
platform::GameObject& addWeaponBoxes(platform::GameObject& root, const platform::Vector3& at);

}  // namespace scenes
