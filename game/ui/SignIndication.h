#pragma once

#include "platform/core/Behaviour.h"

namespace game {

class AIVehicle;

/// A sign over a vehicle that goes for good once the player sits in that vehicle.
class SignIndication : public platform::Behaviour {
  public:
    platform::Ref<AIVehicle> aiVehicel;  ///< the vehicle it marks (scene)

    void Update() override;
};

}  // namespace game
