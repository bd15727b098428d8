#pragma once

#include "platform/math/Math.h"

namespace platform {

class World;

/// How work nobody can tell is done in steps from afar (posing limbs, casting for the ground,
/// steering) thins out away from the main camera. The defaults are the game's shipped ones.
struct ViewDetailRates {
    float fullRateDistance = 30.0f;  ///< metres from the camera within which every frame counts
    float halfRateDistance = 70.0f;  ///< metres out to which what is in view thins out less
    int halfRateEvery = 2;           ///< frames per round out to `halfRateDistance`
    int farEvery = 4;                ///< frames per round beyond it, and behind past the full rate
};

/// How many frames (or physics steps) something at `position` may let pass between two rounds
/// of such work: 1 within the full-rate distance of the main camera, `halfRateEvery` out to the
/// half-rate distance in front of it, `farEvery` beyond that or behind it; 1 when the world has
/// no main camera. The camera is looked up once a frame per world, for every caller.
int viewDetailInterval(World& world, const Vector3& position, const ViewDetailRates& rates);

}  // namespace platform
