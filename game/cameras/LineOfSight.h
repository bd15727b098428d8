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

/// How far along `direction` a ray from `origin` must go to leave every collider of `mask`
/// that holds `origin` (a van the followed character is climbing into): 0 when none does.
/// A cast ignores a collider it starts inside, so a camera ray from inside a body would pass
/// out through its wall and leave the camera in or against it.
float enclosedDistance(platform::World& world, const platform::Vector3& origin,
                       const platform::Vector3& direction, int mask);

/// `point` moved toward `origin` until no collider of `mask` stands between them, kept
/// `clearance` metres in front of the nearest one: a camera smoothed toward its place may
/// otherwise pass through or end inside a body that the ray to its wanted place missed.
platform::Vector3 clearPoint(platform::World& world, const platform::Vector3& origin,
                             const platform::Vector3& point, int mask, float clearance);

}  // namespace game
