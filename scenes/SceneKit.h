#pragma once

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "platform/render/Color.h"

namespace platform {
class World;
}

namespace scenes {

/// Small building blocks the scene builders share.

/// A static box of one colour at `position`.
platform::GameObject& addBlock(platform::World& world, const std::string& name,
                               const platform::Vector3& position, const platform::Vector3& size,
                               const platform::Color& color);
/// A camera tagged "MainCamera" at `position` looking at `lookAt`.
platform::GameObject& addMainCamera(platform::World& world, const platform::Vector3& position,
                                    const platform::Vector3& lookAt);
/// The sun: a directional light from above and to the side.
platform::GameObject& addSun(platform::World& world);
/// A full-screen interface canvas.
platform::GameObject& addCanvas(platform::World& world, const std::string& name);
/// A line of text across the canvas, `fromTop` reference pixels below its top edge.
platform::GameObject& addCaption(platform::GameObject& canvas, const std::string& name,
                                 const std::string& text, float fromTop, float size);
/// A button of the canvas at `centre` (reference pixels from the canvas centre) whose click
/// calls `onClick` with the button's name.
platform::GameObject& addButton(platform::GameObject& canvas, const std::string& name,
                                const std::string& label, const platform::Vector2& centre,
                                std::function<void(const std::string&)> onClick);

}  // namespace scenes
