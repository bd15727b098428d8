#pragma once

#include <filesystem>

namespace scenes {

/// What the scene author tunes about the city's people (`assets/people.json`, documented in
/// `assets/people.md`): the role mix of the pedestrians the traffic spawns, how many there
/// are, their speeds and ranges, the police groups on the story route and the park walkers.
struct PeopleMix {
    float fighterShare = 40.0f;  ///< weight of wanderers who fight back when punched
    float runnerShare = 35.0f;   ///< weight of wanderers who run when punched
    float shooterShare = 10.0f;  ///< weight of armed pedestrians
    float policeShare = 15.0f;   ///< weight of patrolling officers
    float womanShare = 45.0f;    ///< percent of pedestrians, officers and walkers who are women
    int maxPedestrians = 30;     ///< the traffic keeps at most this many alive
    int placedNearStart = 8;     ///< people placed on the pavements nearest the start
    float walkSpeed = 1.0f;      ///< agent speed of a wanderer, m/s (the motor walks at 1.6)
    float meleeStoppingDistance = 0.9f;    ///< fighters and runners stop this far from a goal, m
    float shooterStoppingDistance = 9.0f;  ///< armed pedestrians shoot from this far, m
    float policeStoppingDistance = 7.0f;   ///< officers shoot (or fight) from this far, m
    float fightRange = 2.0f;               ///< within this, characters fight instead of shoot, m
    float chaseGiveUpDistance = 120.0f;    ///< chasers farther than this give up, m (0: never)
    float alarmRadius = 30.0f;             ///< gunfire alarms the characters within this, m
    int policeGroups = 2;                  ///< static police groups on the story route
    int officersPerGroup = 3;              ///< officers in each group
    float activatorZoneSize = 12.0f;       ///< side of the square zone that alerts a group, m
    int parkWalkers = 6;                   ///< simple walkers in the park
    float walkerSpeed = 1.2f;              ///< their speed, m/s
};

/// `mix` with every value outside its range logged and replaced by its default.
PeopleMix checkedPeopleMix(PeopleMix mix);
/// Reads `file`; unknown keys, wrong types and values out of range are logged and the
/// default is kept; a missing or malformed file is logged and gives the defaults.
PeopleMix loadPeopleMix(const std::filesystem::path& file);

}  // namespace scenes
