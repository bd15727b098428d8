#pragma once

#include "platform/math/Math.h"

namespace platform {
class World;
}

namespace game {

/// How far a camera may sit from `origin` along `direction`: the distance to the first
/// collider of `mask` within `maxDistance`, else `maxDistance`. A world without physics
/// blocks nothing; that is logged once per caller, through `warned`.
float freeDistance(platform::World& world, const platform::Vector3& origin,
                   const platform::Vector3& direction, float maxDistance, int mask, bool& warned);

}  // namespace game
