#pragma once

#include "platform/math/Math.h"

namespace platform {
class World;
}  // namespace platform

namespace game {

/// How many frames (or physics steps) a character at `position` may let pass between two
/// rounds of the work nobody can tell is done in steps from afar: 1 within 30 m of the main
/// camera, 2 out to 70 m in front of it, 4 beyond that or behind it past 30 m; 1 when the
/// world has no main camera. The same rates as the figures' posing, so a far figure's
/// animation and pose move on together. The camera is looked up once a frame per world.
int viewDetailInterval(platform::World& world, const platform::Vector3& position);

}  // namespace game
