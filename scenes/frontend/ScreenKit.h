#pragma once

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "platform/render/Color.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAnchor.h"

namespace scenes::screens {

/// The front end's colours, one look for every screen.
namespace look {
inline const platform::Color kPanel{0.07f, 0.09f, 0.15f, 0.93f};
inline const platform::Color kDialog{0.12f, 0.15f, 0.24f, 0.98f};
inline const platform::Color kShade{0.0f, 0.0f, 0.0f, 0.55f};
inline const platform::Color kAccent{0.96f, 0.62f, 0.12f, 1.0f};
inline const platform::Color kSecondary{0.30f, 0.40f, 0.58f, 1.0f};
inline const platform::Color kDanger{0.80f, 0.22f, 0.20f, 1.0f};
inline const platform::Color kGood{0.25f, 0.65f, 0.35f, 1.0f};
inline const platform::Color kText{1.0f, 1.0f, 1.0f, 1.0f};
inline const platform::Color kDarkText{0.08f, 0.08f, 0.1f, 1.0f};
inline const platform::Color kCoins{1.0f, 0.84f, 0.25f, 1.0f};
inline const platform::Color kMuted{0.72f, 0.76f, 0.84f, 1.0f};
}  // namespace look

/// A canvas for a front-end screen that keeps its 1280 × 720 layout on any screen shape.
platform::GameObject& addScreenCanvas(platform::World& world, const std::string& name,
                                      int sortOrder = 0);
/// A panel of `size` centred `centre` units from its parent's centre.
platform::GameObject& addPanel(platform::GameObject& parent, const std::string& name,
                               platform::Vector2 centre, platform::Vector2 size,
                               platform::Color color);
/// A panel covering its whole parent (a dialog's shade, a full screen).
platform::GameObject& addCover(platform::GameObject& parent, const std::string& name,
                               platform::Color color);
/// Keeps `object` (placed by its centre on the 1280 × 720 layout) at the same distance from
/// the top (`edge` 1) or bottom (`edge` 0) edge of its parent when the screen is taller than
/// the layout, instead of in the middle band.
void pinToEdge(platform::GameObject& object, float edge);
/// Like `pinToEdge` for a bar as wide as the layout, which also spans the parent's width.
void spanEdge(platform::GameObject& bar, float edge);
/// A line of text in a box of `size` centred at `centre`.
platform::ui::Text& addLabel(
    platform::GameObject& parent, const std::string& name, const std::string& text,
    platform::Vector2 centre, platform::Vector2 size, float fontSize,
    platform::Color color = look::kText,
    platform::ui::TextAnchor align = platform::ui::TextAnchor::MiddleCenter);
/// A button with a caption whose click calls `onClick` with the button's object name.
platform::GameObject& addTextButton(platform::GameObject& parent, const std::string& name,
                                    const std::string& caption, platform::Vector2 centre,
                                    platform::Vector2 size,
                                    std::function<void(const std::string&)> onClick,
                                    platform::Color color = look::kAccent, float fontSize = 28.0f);

}  // namespace scenes::screens
