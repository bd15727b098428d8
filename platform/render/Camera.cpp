/*
 * Converts points between world, viewport and screen space and builds the camera's view and
 * projection matrices. The aspect ratio, the projection and the screen conversions all derive from
 * pixelRect, which is computed afresh on each call and so follows the current target size. World
 * to screen goes through the matrices; screen to world undoes the projection directly from the
 * field of view or orthographic size. Enabling and disabling the camera adds it to and removes it
 * from the Renderer service.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {

// Screen pixels → normalised device coordinates (−1..1) of the camera's viewport.
Vector2 toNdc(const PixelRect& r, float x, float y) {
    // An empty viewport divides by 1 instead of 0. For example, x = 960 in a rectangle 1280 wide
    // starting at 0 gives 0.75 * 2 - 1 = 0.5.
    const float w = r.width > 0.0f ? r.width : 1.0f;
    const float h = r.height > 0.0f ? r.height : 1.0f;
    return {(x - r.x) / w * 2.0f - 1.0f, (y - r.y) / h * 2.0f - 1.0f};
}

}  // namespace

Camera* Camera::main(const World& world) {
    // A tagged object without an enabled camera does not end the search; the next one is tried.
    for (GameObject* object : world.FindGameObjectsWithTag("MainCamera")) {
        for (Camera* camera : object->GetComponents<Camera>()) {
            if (camera->isActiveAndEnabled()) {
                return camera;
            }
        }
    }
    return nullptr;
}

Vector3 Camera::forward() const {
    return transform().forward();
}
Vector3 Camera::right() const {
    return transform().right();
}
Vector3 Camera::up() const {
    return transform().up();
}

PixelRect Camera::pixelRect() const {
    // This size applies when there is neither a target texture nor a Screen service.
    float width = 1280.0f;
    float height = 720.0f;
    if (targetTexture) {
        width = static_cast<float>(targetTexture->width());
        height = static_cast<float>(targetTexture->height());
    } else if (const auto* screen = world().services().find<Screen>()) {
        width = static_cast<float>(screen->width);
        height = static_cast<float>(screen->height);
    }
    // The rectangle is kept within the target, as a viewport cannot leave it.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f);
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // The edges are clamped, not the size: x = 0.75 with width 0.5 ends at 1, which on 1280 pixels
    // gives a rectangle from 960 that is 320 wide.
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
    const float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0 * width, y0 * height, (x1 - x0) * width, (y1 - y0) * height};
}

float Camera::aspect() const {
    const PixelRect r = pixelRect();
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // With scale left out, eye-space z stays a distance in world units, which WorldToViewportPoint
    // returns.
    const Matrix4 cameraToWorld =
        glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(cameraToWorld);
}

Matrix4 Camera::projectionMatrix() const {
    return projectionMatrix(farClipPlane);
}

Matrix4 Camera::projectionMatrix(float farPlane) const {
    // Camera space is left-handed with z forward; the left-handed projections map it to
    // OpenGL's clip space (z from −1 at the near plane to 1 at the far plane).
    const float a = aspect();
    // A near plane of 0 would collapse the perspective depth range, and a far plane equal to the
    // near one would divide by zero.
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    farPlane = std::max(farPlane, nearPlane + 1e-3f);
    if (orthographic) {
        // Half the height; a size of 5 at 16:9 shows 10 units vertically and about 17.8
        // horizontally.
        const float h = orthographicSize;
        return glm::orthoLH_NO(-h * a, h * a, -h, h, nearPlane, farPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1e-2f, 179.0f)), a, nearPlane,
                                 farPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Vector4 eye = worldToCameraMatrix() * Vector4(position, 1.0f);
    const Vector4 clip = projectionMatrix() * eye;
    // In perspective, w is 0 for a point level with the camera. Points behind it keep their
    // negative w, so their x and y come out mirrored and only a negative z tells them apart.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, eye.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    const Vector3 v = WorldToViewportPoint(position);
    const PixelRect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    const PixelRect r = pixelRect();
    return ScreenToWorldPoint(
        {r.x + position.x * r.width, r.y + position.y * r.height, position.z});
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    const Vector2 ndc = toNdc(pixelRect(), position.x, position.y);
    const float a = aspect();
    Vector3 eye;
    if (orthographic) {
        eye = {ndc.x * orthographicSize * a, ndc.y * orthographicSize, position.z};
    } else {
        // Half the view's height at unit depth: at 60 degrees it is about 0.577, so at z = 10 the
        // top edge lies about 5.77 above the axis.
        const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
        eye = {ndc.x * position.z * tanHalf * a, ndc.y * position.z * tanHalf, position.z};
    }
    const Transform& t = transform();
    return t.position() + t.rotation() * eye;
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    const Vector3 start = ScreenToWorldPoint({position.x, position.y, nearClipPlane});
    if (orthographic) {
        return {start, forward()};
    }
    // The direction through the pixel at unit depth, turned into world space.
    const Vector2 ndc = toNdc(pixelRect(), position.x, position.y);
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Using depth 1 rather than the near distance keeps the direction independent of
    // nearClipPlane.
    const Vector3 eye{ndc.x * tanHalf * aspect(), ndc.y * tanHalf, 1.0f};
    return {start, Normalized(transform().rotation() * eye)};
}

void Camera::OnEnable() {
    // Without a Renderer service the camera is simply not registered.
    if (auto* renderer = world().services().find<Renderer>()) {
        renderer->add(*this);
    }
}

void Camera::OnDisable() {
    if (auto* renderer = world().services().find<Renderer>()) {
        renderer->remove(*this);
    }
}

}  // namespace platform
