#pragma once

#include <memory>

#include "platform/kits/vehicle/VehicleController.h"

namespace platform {

class AudioClip;

/// A car's driving controller: the shared drive and the door sounds for the driver getting in
/// and out.
class CarController : public VehicleController {
  public:
    Ref<AudioSource> doorSound;                      ///< where the door sounds play
    std::shared_ptr<const AudioClip> openDoorClip;   ///< a door opening
    std::shared_ptr<const AudioClip> closeDoorClip;  ///< a door closing

    /// Plays the door-opening sound.
    void OpenDoorSound();
    /// Plays the door-closing sound.
    void CloseDoorSound();

    const OperationTable* operations() const override;

  private:
    void playDoor(const std::shared_ptr<const AudioClip>& clip, const char* what);
};

}  // namespace platform
