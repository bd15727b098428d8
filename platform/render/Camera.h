#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Ray.h"
#include "platform/render/RenderTexture.h"

namespace platform {

class World;

/// What a camera clears its viewport to before drawing.
enum class CameraClearFlags {
    Skybox,      ///< the sky of the render settings
    SolidColor,  ///< `backgroundColor`
    Depth,       ///< depth only: draws over what earlier cameras drew
    Nothing,     ///< nothing at all
};

/// A part of the screen or target, each value a fraction of its width or height.
struct ViewportRect {
    float x = 0.0f;       ///< left edge
    float y = 0.0f;       ///< bottom edge
    float width = 1.0f;   ///< width
    float height = 1.0f;  ///< height
};

/// A rectangle in pixels, origin at the bottom-left.
struct PixelRect {
    float x = 0.0f;       ///< left edge
    float y = 0.0f;       ///< bottom edge
    float width = 0.0f;   ///< width
    float height = 0.0f;  ///< height
};

/// A view into the scene from its object's transform, looking along its forward axis with
/// x right and y up. Screen points are pixels from the bottom-left of the screen (or of the
/// target texture) with z the distance in front of the camera along its forward axis.
class Camera : public Behaviour {
  public:
    float fieldOfView = 60.0f;      ///< vertical angle of view in degrees (perspective)
    bool orthographic = false;      ///< parallel projection instead of perspective
    float orthographicSize = 5.0f;  ///< half the view's height in metres (orthographic)
    float nearClipPlane = 0.3f;     ///< nearest distance drawn
    float farClipPlane = 1000.0f;   ///< farthest distance drawn
    float depth = 0.0f;             ///< drawing order: lower first, higher on top
    ViewportRect rect;              ///< part of the screen or target drawn into
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;  ///< what is cleared first
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};        ///< for SolidColor
    std::uint32_t cullingMask = 0xFFFFFFFFu;                 ///< layers drawn (bit per layer)
    std::shared_ptr<RenderTexture> targetTexture;            ///< draws here instead of the screen

    /// The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main(const World& world);

    /// World point → screen pixels (x, y) and distance in front of the camera (z).
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    /// Screen pixels (x, y) at distance z in front of the camera → world point.
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    /// The ray from the camera through the screen pixel (x, y), starting on the near plane.
    Ray ScreenPointToRay(const Vector3& position) const;
    /// World point → viewport fractions (x, y in [0, 1] on screen) and distance (z).
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    /// Viewport fractions (x, y) at distance z → world point.
    Vector3 ViewportToWorldPoint(const Vector3& position) const;

    /// The transform's forward, right and up axes.
    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;

    /// The viewport in pixels of the screen or target texture.
    PixelRect pixelRect() const;
    /// Viewport width ÷ height.
    float aspect() const;
    /// World → camera space (left-handed: x right, y up, z forward), ignoring scale.
    Matrix4 worldToCameraMatrix() const;
    /// Camera space → OpenGL clip space; the flip to GL's right-handed view happens here.
    Matrix4 projectionMatrix() const;
    /// The same with a far plane of `farPlane` metres (the renderer's draw distance).
    Matrix4 projectionMatrix(float farPlane) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Renderer;
    int renderSlot_ = -1;  // position in the renderer's list while registered
};

}  // namespace platform
