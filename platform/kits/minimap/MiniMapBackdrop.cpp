/*
 * Takes one overhead picture of the ground and keeps it as a texture. Start aims an orthographic
 * camera at the area, points it at a render target and turns fog off; the second LateUpdate marks
 * the picture as drawn, stops the camera, restores the fog setting and disables this component.
 */
#include "platform/kits/minimap/MiniMapBackdrop.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace platform::minimap {

std::uint32_t MiniMapBackdrop::textureName() const {
    // Gives 0 until the picture is finished, which makes MiniMapView fill with its plain ground
    // colour meanwhile.
    return drawn_ && target_ ? target_->glTextureName() : 0u;
}

void MiniMapBackdrop::Start() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) {
        camera = &gameObject().AddComponent<Camera>();
    }
    camera_ = camera;
    const Vector2 size = area.max - area.min;
    const Vector2 middle = (area.min + area.max) * 0.5f;
    const int width = std::max(pixelsAlongX, 1);
    // Keeps the area's proportions: 2000 by 1000 metres at 1024 pixels wide gives a height of 512.
    const int pictureHeight =
        std::max(1, static_cast<int>(width * size.y / std::max(size.x, 1.0f)));
    target_ = std::make_shared<RenderTexture>(width, pictureHeight);
    transform().setPosition({middle.x, height, middle.y});
    transform().setRotation(Euler(90.0f, 0.0f, 0.0f));
    camera->orthographic = true;
    // Orthographic size is half the visible height, so half the z extent fits the area exactly
    // from top to bottom.
    camera->orthographicSize = size.y * 0.5f;
    camera->nearClipPlane = 1.0f;
    // Twice the camera height puts ground level midway through the depth range, leaving room for
    // terrain below zero.
    camera->farClipPlane = height * 2.0f;
    camera->cullingMask = cullingMask;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->targetTexture = target_;
    camera->setEnabled(true);
    // Seen from high above, distance fog would wash the whole picture out.
    if (auto* renderer = world().services().find<Renderer>()) {
        // The setting belongs to the whole renderer, so its old value is kept for LateUpdate to
        // put back.
        fogWasOn_ = renderer->settings.fog;
        renderer->settings.fog = false;
    }
}

void MiniMapBackdrop::LateUpdate() {
    // The camera draws in the render phase after this frame's LateUpdate: it is switched off
    // in the next one.
    if (drawn_ || framesSinceStart_++ == 0) {
        return;
    }
    drawn_ = true;
    if (Camera* camera = camera_.get()) {
        camera->setEnabled(false);
    }
    if (auto* renderer = world().services().find<Renderer>()) {
        renderer->settings.fog = fogWasOn_;
    }
    // Nothing is left to do each frame; target_ still owns the texture that the views read.
    setEnabled(false);
}

}  // namespace platform::minimap
