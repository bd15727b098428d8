#include "platform/render/MeshRenderer.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace platform {

Bounds MeshRenderer::bounds() const {
    if (!mesh) {
        return {};
    }
    return mesh->bounds().transformed(transform().localToWorldMatrix());
}

void MeshRenderer::OnEnable() {
    if (auto* renderer = world().services().find<Renderer>()) {
        renderer->add(*this);
    }
}

void MeshRenderer::OnDisable() {
    if (auto* renderer = world().services().find<Renderer>()) {
        renderer->remove(*this);
    }
}

}  // namespace platform
