#pragma once

#include <memory>
#include <vector>

#include "game/state/StatusInGame.h"
#include "game/vehicles/AIVehicle.h"
#include "game/vehicles/CameraViewSetting.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace platform {
class AudioClip;
}

namespace game {

/// A motorbike's fittings: its door zone and seat, its AI rider and how the vehicle camera
/// frames it. Holds the rider on the seat while `driving`, throws it off when the player takes
/// the bike, kills it when the bike's hit points run out, and lets the player fall off as a
/// limp body at game over.
class BikeComponents : public platform::Behaviour {
  public:
    platform::Ref<platform::Transform> handleTrigger;  ///< the door zone point
    platform::Ref<platform::Transform> sitPoint;       ///< rider seat point
    platform::Ref<platform::Transform> driver;         ///< the AI rider's body, or none
    std::vector<std::shared_ptr<const platform::AudioClip>> deathSoundClips;  ///< rider cries
    platform::Ref<StatusInGame> status;   ///< the bike's hit points, found at start
    bool driving = true;                  ///< the AI rider is on the bike
    CameraViewSetting cameraViewSetting;  ///< how the vehicle camera frames this bike
    platform::Ref<AIVehicle> aiVechicle;  ///< the bike's traffic component, found at start
    bool isRiderKill = false;             ///< the rider has been killed

    /// Takes the hit points and the traffic component of this object.
    void Start() override;
    /// The rider's and the player's fate for this frame (see the class comment).
    void Update() override;

  private:
    void deadRider();
    void playerFallsOff();
    void throwRiderOff(platform::GameObject& rider);
};

}  // namespace game
