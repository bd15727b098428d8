/*
 * Draws the string through the painter, its font size multiplied by the scale factor that layout
 * stored in the rectangle.
 */
#include "platform/ui/Text.h"

#include "platform/ui/Painter.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

void Text::draw(Painter& painter, const RectTransform& rect, Color tint) const {
    const Color c = color * tint;
    if (c.a <= 0.0f) {
        return;
    }
    painter.text(rect.screenRect(), text, fontSize * rect.scaleFactor(), c, alignment, wrap);
}

}  // namespace platform::ui
