#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace platform {

/// Removes its vehicle once it is farther than `clearDistance` from the player reference. A
/// vehicle the player drives is never removed. Without a player reference it keeps the
/// vehicle; the reference is taken from the vehicle's traffic component when not set.
class TrafficCleanup : public Behaviour {
  public:
    float clearDistance = 150.0f;  ///< metres from the player beyond which the vehicle goes
    float checkInterval = 0.5f;    ///< seconds between two distance checks
    Ref<Transform> player;         ///< the player reference

    /// Whether the vehicle is beyond its clear distance and nobody is driving it.
    bool shouldGo() const;
    /// Takes the traffic component's player reference when none is set.
    void Start() override;
    /// Checks the distance every `checkInterval` seconds.
    void Update() override;

  private:
    double nextCheck_ = 0.0;
};

}  // namespace platform
