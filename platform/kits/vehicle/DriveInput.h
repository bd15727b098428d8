#pragma once

#include <functional>

#include "platform/core/Services.h"

namespace platform {

/// The driving inputs a vehicle controller reads on each physics step. With `touch` set the
/// values come from the on-screen pedals, wheel and buttons; otherwise the controller reads
/// the keyboard itself.
struct DriveInput {
    bool touch = false;        ///< use the fields below instead of the keyboard
    float accelFwd = 0.0f;     ///< forward throttle, 0 to 1
    float accelBack = 0.0f;    ///< reverse throttle, 0 to 1
    float steerAmount = 0.0f;  ///< steering, −1 (left) to 1 (right)
    bool brake = false;        ///< hand-brake held
    bool shift = false;        ///< gear-shift button held
};

/// Where the game hands its driving inputs to the vehicle kit: a service of the world. A world
/// without one, or with no reader, drives by the keyboard; the game's control state installs
/// its reader when it wakes.
class DriveInputSource : public Service {
  public:
    /// The source among a world's `services`, created without a reader on first use.
    static DriveInputSource& install(Services& services) {
        if (DriveInputSource* existing = services.find<DriveInputSource>()) {
            return *existing;
        }
        return services.emplace<DriveInputSource>();
    }

    std::function<DriveInput()> read;  ///< the game's current driving inputs
};

}  // namespace platform
