#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class Collider;
}  // namespace platform

namespace game {

/// A water volume's trigger: the vehicle the player drives falling in switches to the
/// underwater look at once and ends the game two seconds later. Vehicles nobody drives sink
/// without consequence.
class Pool : public platform::Behaviour {
  public:
    /// A vehicle (tag "Vehicle" or "P_Vehicle") entering the water.
    void OnTriggerEnter(platform::Collider& other) override;
    /// Ends the game; called by name two seconds after the entry.
    void GameOver();

    const platform::OperationTable* operations() const override;
};

}  // namespace game
