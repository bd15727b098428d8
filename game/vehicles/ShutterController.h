#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace platform {
class Collider;
}

namespace game {

/// A roller shutter over a garage entrance: it rolls up (turns about its z axis toward 90
/// degrees) while a vehicle stands in the trigger, and eases back down once anything has
/// left it.
class ShutterController : public platform::Behaviour {
  public:
    platform::Ref<platform::Transform> shutter;  ///< the shutter that turns
    float speed = 1.0f;                          ///< opening and closing rate per second
    bool isClose = false;                        ///< closing in progress

    /// Clears the closing flag.
    void Start() override;
    /// Rolls up for a collider tagged "Vehicle".
    void OnTriggerStay(platform::Collider& other) override;
    /// Starts closing when anything leaves.
    void OnTriggerExit(platform::Collider& other) override;
    /// Eases the shutter down while closing.
    void Update() override;

  private:
    void setAngle(float z);
};

}  // namespace game
