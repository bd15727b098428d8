#pragma once

#include "platform/core/Services.h"
#include "platform/math/Math.h"
#include "platform/render/ViewDetail.h"

namespace platform {
class World;
}  // namespace platform

namespace game {

/// How far from the main camera characters thin out their work, as a world service; the
/// gameplay scene gives it the figures' posing rates (`assets/poses.json`), so a far figure's
/// animation and pose move on together. Without it, the defaults (the shipped values).
struct ViewDetailRates : platform::Service {
    platform::ViewDetailRates rates;
};

/// `platform::viewDetailInterval` at the world's `ViewDetailRates`: how many frames (or physics
/// steps) a character at `position` may let pass between two rounds of its far work.
int viewDetailInterval(platform::World& world, const platform::Vector3& position);

}  // namespace game
