#pragma once

#include <cstdint>
#include <string_view>

#include "platform/math/Math.h"
#include "platform/render/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAnchor.h"

struct ImDrawList;
struct ImFont;

namespace platform::ui {

/// The fonts the interface draws text with: a small one baked for reading sizes and a large
/// one for big text, so neither is scaled far from its baked size.
struct UiFonts {
    ImFont* small = nullptr;                    ///< baked at `kSmallSize` pixels
    ImFont* large = nullptr;                    ///< baked at `kLargeSize` pixels
    static constexpr float kSmallSize = 16.0f;  ///< pixel size of `small`
    static constexpr float kLargeSize = 48.0f;  ///< pixel size of `large`
    /// The font to draw `pixelSize` text with.
    ImFont* forSize(float pixelSize) const { return pixelSize > 24.0f && large ? large : small; }
};

/// Draws shapes, pictures and text in screen pixels (origin top-left) into one frame of the
/// interface. Widgets, the immediate-mode pass and screen layers (on-screen controls) all
/// draw through it; it is valid only while the UI service hands it out during drawing.
class Painter {
  public:
    /// A painter drawing into `list` with `fonts`.
    Painter(ImDrawList* list, const UiFonts* fonts) : list_(list), fonts_(fonts) {}

    /// A filled rectangle.
    void fillRect(const Rect& r, Color c);
    /// A filled rectangle with corners rounded by `radius` pixels.
    void fillRoundedRect(const Rect& r, float radius, Color c);
    /// The outline of a rounded rectangle, `thickness` pixels wide.
    void strokeRoundedRect(const Rect& r, float radius, Color c, float thickness = 1.0f);
    /// A filled circle.
    void fillCircle(Vector2 center, float radius, Color c);
    /// The outline of a circle, `thickness` pixels wide.
    void strokeCircle(Vector2 center, float radius, Color c, float thickness = 1.0f);
    /// A picture stretched over `r`, tinted by `c`; texture 0 draws the plain colour.
    void image(const Rect& r, std::uint32_t texture, Color c, Vector2 uvMin = {0.0f, 0.0f},
               Vector2 uvMax = {1.0f, 1.0f});
    /// A triangle fan: triangles (0, i, i + 1) over `count` points, each with its texture
    /// coordinate; texture 0 draws the plain colour.
    void fan(const Vector2* points, const Vector2* uvs, int count, std::uint32_t texture, Color c);
    /// Text laid out in `r` at `pixelSize`, wrapped at the rectangle's width when `wrap`.
    void text(const Rect& r, std::string_view text, float pixelSize, Color c, TextAnchor anchor,
              bool wrap);
    /// Width and height of `text` on one line at `pixelSize`.
    Vector2 measureText(std::string_view text, float pixelSize) const;

  private:
    ImDrawList* list_;
    const UiFonts* fonts_;
};

}  // namespace platform::ui
