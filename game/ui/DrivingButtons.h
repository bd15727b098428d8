#pragma once

#include "platform/core/Behaviour.h"
#include "platform/kits/TouchController.h"

namespace game {

/// The driving buttons of the on-screen controller, handed to the driving control state
/// each frame while the driving set is shown.
class DrivingButtons : public platform::Behaviour {
  public:
    platform::Ref<platform::TouchController> controller;  ///< the on-screen controller (scene)
    int accelerate = -1;                                  ///< zone of the accelerator
    int reverse = -1;                                     ///< zone of the brake and reverse pedal
    int steerLeft = -1;                                   ///< zone steering left
    int steerRight = -1;                                  ///< zone steering right
    int handBrake = -1;                                   ///< zone of the hand brake
    int getOut = -1;                                      ///< zone of the get-out button
    int cameraSwitch = -1;                                ///< zone of the camera-switch button

    void Update() override;
    /// Lets go of every driving input, so none stays held once the set is hidden.
    void OnDisable() override;

  private:
    bool held(int zone) const;
    bool getOutWasHeld_ = false;
    bool cameraSwitchWasHeld_ = false;
};

}  // namespace game
