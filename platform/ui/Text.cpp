/*
 * Draws a string in its rectangle, scaling canvas-unit sizes to screen pixels and laying eight
 * shifted copies underneath when a rim is asked for.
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
    const float size = fontSize * rect.scaleFactor();
    if (outline > 0.0f) {
        const float d = outline * rect.scaleFactor();
        // The rim's alpha is multiplied by the tinted letter alpha so both fade together: 0.85
        // with letters at 0.5 gives 0.425 per copy.
        const Color rim{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * c.a};
        const Rect& r = rect.screenRect();
        for (const Vector2 shift :
             {Vector2(-d, 0.0f), Vector2(d, 0.0f), Vector2(0.0f, -d), Vector2(0.0f, d),
              Vector2(-d, -d), Vector2(d, d), Vector2(-d, d), Vector2(d, -d)}) {
            painter.text({r.x + shift.x, r.y + shift.y, r.width, r.height}, text, size, rim,
                         alignment, wrap);
        }
    }
    painter.text(rect.screenRect(), text, size, c, alignment, wrap);
}

}  // namespace platform::ui
