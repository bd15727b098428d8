#pragma once

#include <string_view>

namespace scenes {

/// What a figure is doing, as far as its posing is concerned.
enum class Motion {
    idle,
    walk,
    run,
    sprint,
    crouch,
    jump,
    punch,
    punch2,
    kick,
    kick2,
    fightIdle,
    fightWalk,
    fightPunch,
    swim,
    dead,
    carOpenDoor,
    carGetIn,
    carCloseDoor,
    carSit,
    carGetOut,
    carCloseDoorOutside,
    bikeGetOn,
    bikeSit,
    bikeGetOff,
    handsUp,
    cheer,
    flee,
    shoot,  ///< a pedestrian's whole-body shooting state: aims the gun it carries
};

/// How many motions there are.
inline constexpr int kMotionCount = static_cast<int>(Motion::shoot) + 1;

/// The motion a clip name shows (idle for a name it does not know).
Motion motionOfClip(std::string_view clip);
/// The motion's name in the pose table ("carSit"), as the enumerator is written.
std::string_view motionName(Motion motion);

}  // namespace scenes
