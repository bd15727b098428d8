#pragma once

#include "platform/ui/FillGeometry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace platform::ui {

/// A rectangle of colour or a picture (a sprite, or a texture a camera renders into), shown
/// whole or in part by a fill amount.
class Image final : public Graphic {
  public:
    Sprite sprite;                             ///< the picture; none draws the plain colour
    FillMethod fillMethod = FillMethod::None;  ///< how `fillAmount` cuts the picture
    FillOrigin fillOrigin = FillOrigin::Left;  ///< edge or start direction of the fill
    bool fillClockwise = true;                 ///< sweep direction of a radial fill

    /// The shown fraction, in [0, 1].
    float fillAmount() const { return fillAmount_; }
    /// Sets the shown fraction, clamped to [0, 1]; not-a-number counts as 0.
    void setFillAmount(float amount);
    /// Sizes the rectangle to the sprite's pixel size (no change without a sized sprite).
    void SetNativeSize();

    void draw(Painter& painter, const RectTransform& rect, Color tint) const override;

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace platform::ui
