#pragma once

#include "platform/core/Behaviour.h"

namespace game {

/// The hit-point record of every pedestrian, police officer and vehicle that can be hurt.
/// Other components lower `hp`; the owner treats 0 or less as dead or destroyed.
class StatusInGame : public platform::Behaviour {
  public:
    float hp = 100.0f;  ///< remaining hit points

    /// Copies the starting hit points into the shared record, as every status does.
    void Start() override;
};

}  // namespace game
