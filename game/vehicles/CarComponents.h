#pragma once

#include <memory>
#include <vector>

#include "game/vehicles/CameraViewSetting.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {
class AudioClip;
}

namespace game {

/// A car's fittings: its door zones, doors and seat points, its AI driver and how the vehicle
/// camera frames it. Holds the driver in the seat while `driving` and throws the driver out
/// once the player has cleared it: into the city's people when the traffic manager takes it
/// on (`AIContoller::driverThrownOut`), else limp.
class CarComponents : public platform::Behaviour {
  public:
    platform::Ref<platform::Transform> handleTrigger;   ///< driver-side door zone point
    platform::Ref<platform::Transform> handleTrigger2;  ///< passenger-side door zone point
    platform::Ref<platform::Transform> door;            ///< driver door hinge
    platform::Ref<platform::Transform> door2nd;         ///< passenger door hinge
    platform::Ref<platform::Transform> sitPoint;        ///< driver seat point
    platform::Ref<platform::Transform> sitPoint2;       ///< passenger seat point
    platform::Ref<platform::Transform> driver;          ///< the AI driver's body, or none
    platform::Ref<platform::GameObject> weaponBoxes;    ///< shown by a story point
    std::vector<std::shared_ptr<const platform::AudioClip>> deathSoundClips;  ///< driver cries
    CameraViewSetting cameraViewSetting;  ///< how the vehicle camera frames this car
    bool driving = true;                  ///< the AI driver is at the wheel

    /// Seats the driver, or throws it out once `driving` is clear.
    void Update() override;
};

}  // namespace game
