#pragma once

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {
class AudioClip;
}

namespace game {

/// Lets a figure fall as a limp body: every rigid body on or under it is made non-kinematic
/// and every collider on or under it enabled; a figure with physics bones switches them on.
void makeLimp(platform::GameObject& figure);

/// Plays a random clip of `clips` on the figure's audio source; nothing without a clip, a log
/// line without a source.
void cry(platform::GameObject& figure,
         const std::vector<std::shared_ptr<const platform::AudioClip>>& clips);

/// Lets go of a dropped driver or rider: detached from the vehicle, removed 10 s later.
void dropFromVehicle(platform::GameObject& figure);

}  // namespace game
