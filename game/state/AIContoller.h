#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

class PlayerCamera;
class VehicleCamera;

/// The traffic manager of the gameplay scene, and the registry through which the game's
/// components reach the two cameras and the live counts. The street-traffic kit reads the
/// limits and keeps the counts; `manager` names the last manager that woke.
class AIContoller : public platform::Behaviour {
  public:
    static inline platform::Ref<AIContoller> manager;  ///< the current scene's manager

    platform::Ref<PlayerCamera> playerCamera;    ///< the follow camera (scene author)
    platform::Ref<VehicleCamera> vehicleCamera;  ///< the vehicle camera (scene author)
    platform::Ref<platform::Transform> player;   ///< taken from the follow camera when waking
    std::int32_t currentHumans = 0;              ///< live pedestrians
    std::int32_t maxHumans = 30;                 ///< pedestrian spawning limit (scene author)
    std::int32_t maxVehicles = 20;               ///< vehicle spawning limit (scene author)
    std::int32_t currentVehicles = 0;            ///< live traffic vehicles
    /// Takes on the driver of a car the player took (standing outside the door) as one of the
    /// city's people, who then reacts by its role; true when it did. Unset, or false, the
    /// driver falls limp (scene author).
    std::function<bool(platform::GameObject& driver)> driverThrownOut;

    /// Becomes the registry and takes the follow camera's transform as the player reference.
    void Awake() override;
};

}  // namespace game
