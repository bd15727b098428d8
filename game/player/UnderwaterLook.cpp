/*
 * Changes render settings shared by the whole world, so the look lasts until other code sets them
 * back.
 */
#include "game/player/UnderwaterLook.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace game {

void showUnderwaterLook(platform::World& world, const std::shared_ptr<platform::Material>& sky) {
    auto* renderer = world.services().find<platform::Renderer>();
    if (!renderer) {
        platform::Log::Warning("Water entry: no renderer in this world; no underwater look");
        return;
    }
    renderer->settings.fog = true;
    // A null sky keeps the current skybox; only the fog changes.
    if (sky) {
        renderer->settings.skybox = sky;
    }
}

}  // namespace game
