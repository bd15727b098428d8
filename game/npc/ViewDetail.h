#pragma once

#include "platform/core/Services.h"
#include "platform/math/Math.h"

namespace platform {
class World;
}  // namespace platform

namespace game {

/// How far from the main camera characters thin out their work, as a world service; the
/// gameplay scene gives it the figures' posing rates (`assets/poses.json`), so a far figure's
/// animation and pose move on together. Without it, these defaults (the shipped values).
struct ViewDetailRates : platform::Service {
    float fullRateDistance = 30.0f;  ///< metres from the camera within which every frame counts
    float halfRateDistance = 70.0f;  ///< metres out to which those in view thin out less
    int halfRateEvery = 2;           ///< frames per round out to `halfRateDistance`
    int farEvery = 4;                ///< frames per round beyond it, and behind past the full rate
};

/// How many frames (or physics steps) a character at `position` may let pass between two
/// rounds of the work nobody can tell is done in steps from afar: 1 within the full-rate
/// distance of the main camera, `halfRateEvery` out to the half-rate distance in front of it,
/// `farEvery` beyond that or behind it; 1 when the world has no main camera. The camera is
/// looked up once a frame per world.
int viewDetailInterval(platform::World& world, const platform::Vector3& position);

}  // namespace game
