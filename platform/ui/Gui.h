#pragma once

#include <cstdint>
#include <string_view>

#include "platform/render/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAnchor.h"

namespace platform::ui {

class Painter;

/// The immediate-mode pass: drawing calls a behaviour makes from `OnGUI`, in screen pixels
/// from the top-left, on top of every canvas but those marked `Canvas::overImmediatePass`.
/// Outside the pass the calls draw nothing (the first such call is logged).
class GUI {
  public:
    /// Draws the GL texture `texture` stretched over `position`, tinted by `color`
    /// (texture 0 draws a plain rectangle of `color`).
    static void DrawTexture(const Rect& position, std::uint32_t texture,
                            Color color = colors::white);
    /// Draws `text` in `position`, wrapped at its width.
    static void Label(const Rect& position, std::string_view text, Color color = colors::white,
                      float fontSize = 16.0f, TextAnchor alignment = TextAnchor::UpperLeft);
    /// Draws a dark, rounded panel with `title` centred along its top.
    static void Box(const Rect& position, std::string_view title = {});
    /// The painter of the pass in progress, or nullptr outside it (for shapes beyond these).
    static Painter* painter() { return target_; }

  private:
    friend class UiSystem;
    static Painter* target(const char* call);
    static Painter* target_;
    static bool warnedOutside_;
};

}  // namespace platform::ui
