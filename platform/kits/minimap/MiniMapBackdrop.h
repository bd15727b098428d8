#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/kits/minimap/MapProjection.h"
#include "platform/render/RenderTexture.h"

namespace platform {
class Camera;
}

namespace platform::minimap {

/// The still picture of the ground the map views show: a camera on this object looks
/// straight down on `area` and draws it once into a texture, on the first frame after
/// start, then stays off. Map views then cost a few triangles a frame, whatever the city.
class MiniMapBackdrop final : public Behaviour {
  public:
    GroundRect area;                  ///< the ground the picture covers (x, z)
    int pixelsAlongX = 1024;          ///< picture width; its height follows the area's shape
    float height = 400.0f;            ///< camera height above the ground
    std::uint32_t cullingMask = ~0u;  ///< layers drawn (the still scenery)

    /// The picture's GL texture name; 0 headless or before it is drawn.
    std::uint32_t textureName() const;
    /// Whether the picture has been drawn.
    bool drawn() const { return drawn_; }

    void Start() override;
    void LateUpdate() override;

  private:
    Ref<Camera> camera_;
    std::shared_ptr<RenderTexture> target_;
    bool fogWasOn_ = false;
    int framesSinceStart_ = 0;
    bool drawn_ = false;
};

}  // namespace platform::minimap
