#pragma once

#include "platform/core/Behaviour.h"
#include "platform/render/Color.h"

namespace platform::ui {

class Painter;
class RectTransform;

/// Base of the widgets that draw (images, texts). It needs a `RectTransform` on its object;
/// a disabled graphic is neither drawn nor hit.
class Graphic : public Behaviour {
  public:
    Color color = colors::white;  ///< base colour, multiplied by a button's tint
    /// Whether pointers hit it. A hit graphic blocks everything below it and hands the press
    /// to the nearest button or slider on its object or an ancestor.
    bool raycastTarget = true;

    /// Draws the graphic in `rect` (laid out this frame) with its colour times `tint`.
    virtual void draw(Painter& painter, const RectTransform& rect, Color tint) const = 0;

  protected:
    Graphic() = default;
};

}  // namespace platform::ui
