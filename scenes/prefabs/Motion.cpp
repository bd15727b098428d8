/*
 * Ties each motion to the animator clip that shows it and to its key in the pose table. Both
 * lookups scan one constant table from the top, so the order of its rows does not matter. A value
 * that matches no row falls back to idle.
 */
#include "scenes/prefabs/Motion.h"

namespace scenes {
namespace {

struct MotionNames {
    Motion motion;
    std::string_view clip;  // the animator clip that shows it
    std::string_view name;  // its key in the pose table
};
// Clip and key can differ: "crouch_walk" gives Motion::crouch, whose key is "crouch".
constexpr MotionNames kMotions[] = {
    {Motion::idle, "idle", "idle"},
    {Motion::walk, "walk", "walk"},
    {Motion::run, "run", "run"},
    {Motion::sprint, "sprint", "sprint"},
    {Motion::crouch, "crouch_walk", "crouch"},
    {Motion::jump, "jump", "jump"},
    {Motion::punch, "punch", "punch"},
    {Motion::punch2, "punch_2", "punch2"},
    {Motion::kick, "kick", "kick"},
    {Motion::kick2, "kick_2", "kick2"},
    {Motion::fightIdle, "fight_idle", "fightIdle"},
    {Motion::fightWalk, "fight_walk", "fightWalk"},
    {Motion::fightPunch, "fight_punch", "fightPunch"},
    {Motion::swim, "swim", "swim"},
    {Motion::dead, "death", "dead"},
    {Motion::carOpenDoor, "car_open_door", "carOpenDoor"},
    {Motion::carGetIn, "car_get_in", "carGetIn"},
    {Motion::carCloseDoor, "car_close_door", "carCloseDoor"},
    {Motion::carSit, "car_sit", "carSit"},
    {Motion::carGetOut, "car_get_out", "carGetOut"},
    {Motion::carCloseDoorOutside, "car_close_outer", "carCloseDoorOutside"},
    {Motion::bikeGetOn, "bike_get_on", "bikeGetOn"},
    {Motion::bikeSit, "bike_sit", "bikeSit"},
    {Motion::bikeGetOff, "bike_get_off", "bikeGetOff"},
    {Motion::handsUp, "hands_up", "handsUp"},
    {Motion::cheer, "cheer", "cheer"},
    {Motion::flee, "flee_run", "flee"},
    {Motion::shoot, "shoot", "shoot"},
};
// A motion added before shoot raises kMotionCount and needs a row here to compile. Only the number
// of rows is compared, not which motions they hold.
static_assert(sizeof(kMotions) / sizeof(kMotions[0]) == kMotionCount);

}  // namespace

Motion motionOfClip(std::string_view clip) {
    for (const MotionNames& entry : kMotions) {
        if (entry.clip == clip) {
            return entry.motion;
        }
    }
    // The caller cannot tell an unknown or empty clip name from "idle" itself.
    return Motion::idle;
}

std::string_view motionName(Motion motion) {
    for (const MotionNames& entry : kMotions) {
        if (entry.motion == motion) {
            return entry.name;
        }
    }
    return "idle";
}

}  // namespace scenes
