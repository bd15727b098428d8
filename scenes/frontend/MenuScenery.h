#pragma once

#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "scenes/city/CityPlan.h"

namespace platform {
class World;
}

namespace scenes {

/// What keeps the city behind the menu alive: clouds drifting over it, potted plants
/// swaying beside the characters' stage at `stage`, and the day and night switch (N).
void addMenuScenery(platform::World& world, const CityPlan& plan, platform::Vector3 stage);

namespace screens {
/// The current graphics quality, under the quality buttons.
void addQualityReadout(platform::GameObject& panel, platform::Vector2 centre);
/// A frame-rate readout.
void addFrameRateLabel(platform::GameObject& panel, platform::Vector2 centre);
}  // namespace screens

}  // namespace scenes
