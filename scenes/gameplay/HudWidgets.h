#pragma once

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAnchor.h"

namespace scenes {

/// Small builders of the gameplay interface's widgets. Positions are reference pixels of the
/// 1280 × 720 layout, y up, from the anchor corner; sizes keep their aspect as the canvas
/// scales, and labels scale with the plates and buttons they sit on.

/// The anchor point (fractions of the parent, 0, 0 bottom-left) that is also the pivot.
platform::Vector2 corner(float x, float y);
/// The rectangle on `object`.
platform::ui::RectTransform& rectOf(platform::GameObject& object);
/// Anchors `rect` and its pivot at `anchor`, then places and sizes it.
void placeRect(platform::ui::RectTransform& rect, platform::Vector2 anchor,
               platform::Vector2 position, platform::Vector2 size);
/// An empty interface object under `parent`.
platform::GameObject& hudObject(platform::GameObject& parent, const std::string& name);
/// A dark see-through plate that text reads well on.
platform::GameObject& addPlate(platform::GameObject& parent, const std::string& name,
                               platform::Vector2 anchor, platform::Vector2 position,
                               platform::Vector2 size);
/// A white outlined label; `position` is from the parent's top-left unless `anchor` says.
platform::ui::Text& addLabel(platform::GameObject& parent, const std::string& name,
                             const std::string& text, platform::Vector2 position,
                             platform::Vector2 size, float fontSize, platform::ui::TextAnchor align,
                             platform::Vector2 anchor = {0.0f, 1.0f});
/// A labelled button whose click calls `onClick` with its name.
platform::GameObject& addHudButton(platform::GameObject& parent, const std::string& name,
                                   const std::string& label, platform::Vector2 anchor,
                                   platform::Vector2 position, platform::Vector2 size,
                                   std::function<void(const std::string&)> onClick);
/// A bar from 0 to `maximum`, full at first, that the player cannot drag.
platform::ui::Slider& addBar(platform::GameObject& parent, const std::string& name,
                             platform::Vector2 position, platform::Vector2 size, float maximum);
/// A full-screen dimmed panel with a title, for the pause-like states.
platform::GameObject& addScreenPanel(platform::GameObject& canvas, const std::string& name,
                                     const std::string& title);

}  // namespace scenes
