#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace game {

class AICharacterControl;
class SoundManger;

/// Spreads three game events to the characters around the player: a shot the player fired
/// (`GlobalConstant::runOnFire`), the player taking a car (`isHumanFireOnCar`) and a
/// pedestrian run over (`policeManActive`). Every 0.2 s of game time it lists the characters
/// within `radius` of `areaCenterPoint` and, while a flag is raised, alarms each of them once
/// (`AICharacterControl::RunOnFire`) and lowers the flag. With nobody in range a raised flag
/// stays raised, so the first characters to come near are alarmed then.
class NearObjectController : public platform::Behaviour {
  public:
    std::vector<platform::Ref<AICharacterControl>> nearObjects;  ///< found by the last scan
    /// The character colliders the last scan found in range.
    std::vector<platform::Ref<platform::Collider>> objects;
    float radius = 30.0f;                                ///< scan radius, m
    platform::Ref<platform::Transform> areaCenterPoint;  ///< centre of the scan (the player)
    platform::Ref<SoundManger> soundManger;  ///< cries out for the crowd; found at start

    /// Lowers `runOnFire` and starts the scan.
    void Start() override;
    /// Starts the repeating scan (once, at start).
    void FindNearestObject();
    /// Alarms the listed characters for a shot or a car taken; the crowd cries out when some
    /// of them run.
    void IsFire();
    /// Alarms the listed characters for a pedestrian run over.
    void PoliceManFire();
    /// One scan: list the characters in range, then alarm them if a flag is raised.
    void Scan();

  private:
    platform::Routine scanRoutine();
    /// Alarms each enabled listed character once and takes it off the list; how many fled.
    int alarmListed();

    std::vector<platform::Collider*> candidates_;  // kept between scans for its storage
};

}  // namespace game
