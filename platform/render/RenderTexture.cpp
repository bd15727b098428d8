/*
 * Holds an off-screen colour target that is made on first use and made again once the GL context
 * that owned it is gone, so callers should ask for the texture name each time rather than keep it.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/GlResources.h"

namespace platform {

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {}

bool RenderTexture::Create() {
    auto* target = static_cast<GlRenderTarget*>(gpu_.get());
    if (target && !target->owner.expired()) {
        return true;
    }
    // Whatever is still held here belongs to a dead context, so it goes before a new target is
    // tried.
    gpu_.reset();
    if (!GlContext::active()) {
        return false;
    }
    std::string error;
    auto created = createRenderTarget(width_, height_, error);
    if (!created) {
        if (createFailed_) {
            return false;
        }
        createFailed_ = true;  // once: callers ask every frame
        Log::Error("RenderTexture " + std::to_string(width_) + "x" + std::to_string(height_) +
                   " not created: " + error);
        return false;
    }
    gpu_ = created;
    return true;
}

std::uint32_t RenderTexture::glTextureName() {
    if (!Create()) {
        return 0;
    }
    return static_cast<GlRenderTarget*>(gpu_.get())->color;
}

bool RenderTexture::readPixels(std::vector<std::uint8_t>& rgba) const {
    auto* target = static_cast<GlRenderTarget*>(gpu_.get());
    // The locked pointer keeps the context alive until the pixels are read.
    auto ctx = target ? target->owner.lock() : nullptr;
    if (!ctx) {
        return false;
    }
    ctx->makeCurrent();
    rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    readTarget(*target, true, rgba.data());
    return true;
}

}  // namespace platform
