#pragma once

#include "game/vehicles/AIVehicle.h"
#include "platform/core/Behaviour.h"
#include "platform/kits/traffic/PathNode.h"

namespace game {

/// Puts a scene-placed car onto the traffic network at start: left lane, driving toward the
/// node after `CurrentNode`, moved a lane width to its right after facing `CurrentNode`'s
/// previous node.
class AutoRunCar : public platform::Behaviour {
  public:
    platform::Ref<platform::PathNode> CurrentNode;  ///< the node the car starts at
    platform::Ref<AIVehicle> AIVehicleScript;       ///< the car's traffic component

    /// The placement, once.
    void Start() override;
};

}  // namespace game
