#pragma once

#include "platform/core/Object.h"
#include "platform/kits/minimap/MapProjection.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace platform {
class Camera;
}

namespace platform::minimap {

class MiniMapBackdrop;

/// A map drawn in its interface rectangle: the backdrop picture around the ground point
/// under `view`, turned with the view's heading when `rotate` is set, and the world's icons
/// over it. The view camera only says where to look and how far (its orthographic size is
/// half the ground height shown); it never renders itself.
class MiniMapView final : public ui::Graphic {
  public:
    Ref<MiniMapBackdrop> backdrop;  ///< the ground picture
    Ref<Camera> view;               ///< where to look: its position, heading and size
    bool rotate = true;             ///< turn the ground with the view's heading
    float headingOffset = 0.0f;     ///< degrees taken from the view's yaw to get the up heading
    bool round = true;              ///< a disc; otherwise the whole rectangle
    Color groundColor{0.20f, 0.24f, 0.22f, 1.0f};  ///< shown where the picture is missing
    Color rimColor{0.05f, 0.05f, 0.06f, 0.9f};     ///< the disc's border

    /// The projection this frame's drawing uses for a rectangle of `pixelHeight` pixels.
    MapProjection projection(float pixelHeight) const;

    void draw(ui::Painter& painter, const ui::RectTransform& rect, Color tint) const override;

  private:
    void drawGround(ui::Painter& painter, const ui::Rect& r, const MapProjection& p,
                    Color tint) const;
    void drawIcons(ui::Painter& painter, const ui::Rect& r, const MapProjection& p, float scale,
                   Color tint) const;
};

}  // namespace platform::minimap
