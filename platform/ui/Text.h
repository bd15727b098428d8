#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace platform::ui {

/// A text drawn in its rectangle with the interface font, at a size in canvas units (so it
/// scales with the canvas), wrapped at the rectangle's width unless `wrap` is off.
class Text final : public Graphic {
  public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

    std::string text;                              ///< the shown string (UTF-8)
    float fontSize = 14.0f;                        ///< line height in canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;  ///< placement in the rectangle
    bool wrap = true;                              ///< break lines at the rectangle's width
    /// Width of a dark rim around the letters in canvas units (0: none), so the text reads
    /// over bright and dark backgrounds alike.
    float outline = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.85f};  ///< the rim's colour

    void draw(Painter& painter, const RectTransform& rect, Color tint) const override;
};

}  // namespace platform::ui
