#pragma once

#include <cstdint>

namespace game {

/// The steps of the car sequence, walked once per frame from the door zone to the seat and
/// back out. The value is also what the animator's "CarStatus" shows for the step.
enum class PlayerCarStatus : std::int32_t {
    Idle = 0,       ///< lining up with the door zone point (also between sequences)
    OpenDoor = 1,   ///< opening the door
    inCar = 2,      ///< climbing in
    RollDoor = 3,   ///< pulling the door shut from inside
    Sit = 4,        ///< seated and driving
    OutCar = 5,     ///< climbing out
    CloseDoor = 6,  ///< shutting the door from outside
};

/// The steps of the bike sequence; the value is what "BikeStatus" shows for the step.
enum class PlayerBikeStatus : std::int32_t {
    Idle = 0,        ///< lining up with the door zone point (also between sequences)
    GettingOn = 1,   ///< swinging onto the seat
    Sit = 2,         ///< riding
    GettingOff = 3,  ///< stepping off
};

}  // namespace game
