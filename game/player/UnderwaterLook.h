#pragma once

#include <memory>

namespace platform {
class World;
struct Material;
}  // namespace platform

namespace game {

/// Switches the world's fog on, the underwater look of a water entry, and the sky to `sky`
/// when one is given. A world without a renderer (a headless tool) only gets a log line.
void showUnderwaterLook(platform::World& world, const std::shared_ptr<platform::Material>& sky);

}  // namespace game
