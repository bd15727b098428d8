/*
 * On start, requests a static merge unless the probe is unset, inactive or already batched, or no
 * renderer service exists.
 */
#include "scenes/city/CityBatching.h"

#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

namespace scenes {

void CityBatching::Start() {
    if (!probe || !probe->isActiveAndEnabled() || probe->isBatched()) {
        return;
    }
    if (auto* renderer = world().services().find<platform::Renderer>()) {
        renderer->combineStaticBatches();
    }
}

}  // namespace scenes
