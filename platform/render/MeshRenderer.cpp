/*
 * Registers a mesh renderer with the world's Renderer while it is enabled, passes on transform
 * moves and supplies world bounds. The bounds are computed on demand and kept in mutable members,
 * so even the const bounds() writes to the object. Without a Renderer service, enabling and
 * disabling do nothing.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace platform {

Bounds MeshRenderer::bounds() const {
    if (!mesh) {
        return {};
    }
    const Transform& t = transform();
    const std::uint64_t pose = t.poseVersion();
    const Bounds& local = mesh->bounds();
    // Compares the local box by value, so swapping in a mesh with an equal box keeps the cached
    // result.
    if (!boundsKnown_ || pose != boundsPose_ || local.min != boundsFrom_.min ||
        local.max != boundsFrom_.max) {
        worldBounds_ = local.transformed(t.localToWorldMatrix());
        boundsFrom_ = local;
        boundsPose_ = pose;
        boundsKnown_ = true;
    }
    return worldBounds_;
}

void MeshRenderer::GridWatch::transformChanged(Transform&) {
    if (owner->renderer_) {
        owner->renderer_->noteMoved(*owner);
    }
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
