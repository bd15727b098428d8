/*
 * Plays a door clip through the door's own audio source, or through the engine's when the door has
 * none, and lists both door sounds by name in the operation table.
 */
#include "platform/kits/vehicle/CarController.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

void CarController::OpenDoorSound() {
    playDoor(openDoorClip, "open");
}

void CarController::CloseDoorSound() {
    playDoor(closeDoorClip, "close");
}

void CarController::playDoor(const std::shared_ptr<const AudioClip>& clip, const char* what) {
    AudioSource* source = doorSound.get();
    if (!source) {
        source = engineSound.get();
    }
    // With source and clip both absent, the warning names only the audio source; either way the
    // call ends without a sound.
    if (!source || !clip) {
        Log::Warning("CarController on " + gameObject().name() + ": no " +
                     (source ? std::string("clip") : std::string("audio source")) +
                     " for the door " + what + " sound");
        return;
    }
    source->PlayOneShot(clip);
}

const OperationTable* CarController::operations() const {
    // Built on the first call and shared by all cars, so the returned pointer stays valid.
    static const OperationTable table{
        {"OpenDoorSound", &CarController::OpenDoorSound},
        {"CloseDoorSound", &CarController::CloseDoorSound},
    };
    return &table;
}

}  // namespace platform
