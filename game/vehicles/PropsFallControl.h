#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
struct Collision;
}

namespace game {

/// A street prop (lamp, bin, sign) that stands on a kinematic body until a vehicle hits it,
/// then falls or tumbles under physics.
class PropsFallControl : public platform::Behaviour {
  public:
    /// Hands the prop's body to physics when the collision comes from a "Vehicle".
    void OnCollisionEnter(const platform::Collision& collision) override;
};

}  // namespace game
