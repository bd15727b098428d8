#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace platform::ui {

/// How a canvas maps its units to screen pixels.
enum class CanvasScaleMode {
    ConstantPixelSize,    ///< `constantScaleFactor` pixels per unit whatever the screen
    ScaleWithScreenSize,  ///< the reference layout scaled to the screen (see `scaleFactorFor`)
};

/// The root of an interface layout drawn over the screen. Its children (objects with a
/// `RectTransform`) are laid out inside the whole screen, expressed in canvas units. Canvases
/// draw in ascending `sortOrder` (creation order among equals); a canvas below another
/// canvas is laid out and drawn as part of that one, and its own sort order is not used.
class Canvas final : public Behaviour {
  public:
    int sortOrder = 0;  ///< later canvases draw on top
    /// Draws after the immediate-mode pass, so over what behaviours draw from `OnGUI` too (a
    /// full-screen overlay such as an advert must hide the crosshair under it). Among such
    /// canvases `sortOrder` still holds.
    bool overImmediatePass = false;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;  ///< unit mapping
    Vector2 referenceResolution{1280.0f, 720.0f};  ///< layout size the author designed for
    /// Blend between matching the width (0) and the height (1), taken on a logarithmic scale
    /// so that a screen twice as wide and half as high keeps scale 1 at 0.5.
    float matchWidthOrHeight = 0.5f;
    float constantScaleFactor = 1.0f;  ///< pixels per unit for `ConstantPixelSize`

    /// Screen pixels per canvas unit on a `width` × `height` screen. A non-positive
    /// reference size or factor falls back to 1 (logged once per canvas).
    float scaleFactorFor(int width, int height) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    mutable bool loggedBadSettings_ = false;
    bool warnedNoService_ = false;
};

}  // namespace platform::ui
