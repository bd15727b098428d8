/*
 * Registers a light with the world's renderer while it is enabled, and does nothing when the world
 * has no renderer.
 */
#include "platform/render/Light.h"

#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace platform {

void Light::OnEnable() {
    if (auto* renderer = world().services().find<Renderer>()) {
        renderer->add(*this);
    }
}

void Light::OnDisable() {
    if (auto* renderer = world().services().find<Renderer>()) {
        renderer->remove(*this);
    }
}

}  // namespace platform
