#pragma once

#include "platform/math/Math.h"

namespace platform {
class World;
}

namespace game {

/// The walkers' rule for a random destination: a random point inside the sphere of `radius`
/// around `around`, moved to the nearest navigation-mesh point within `radius` on area mask
/// 1; the world origin when there is none (or the world has no navigation). The random point
/// before snapping is written to `randomPoint` when given.
platform::Vector3 randomNavmeshLocation(platform::World& world, const platform::Vector3& around,
                                        float radius, platform::Vector3* randomPoint = nullptr);

}  // namespace game
