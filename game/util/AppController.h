#pragma once

#include <span>

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace game {

/// Sizes between a layout drawn for a 1280 × 720 reference screen and the world's actual
/// screen, and switches for many scene objects at once. Each conversion goes through a
/// percentage in single precision, in the order its line gives, so results match layouts
/// computed the same way. A world without a screen, or a screen of no width or height, is
/// logged and converts to 0.
struct AppController {
    AppController() = delete;

    /// Width of the reference layout in pixels.
    static constexpr float kReferenceWidth = 1280.0f;
    /// Height of the reference layout in pixels.
    static constexpr float kReferenceHeight = 720.0f;

    /// ((pWidth × 100) / 1280) / 100 × screen width: a reference width on this screen.
    static float getMWidth(platform::World& world, float pWidth);
    /// ((pHeight × 100) / 720) / 100 × screen height: a reference height on this screen.
    static float getMHeight(platform::World& world, float pHeight);
    /// ((pWidth × 100) / screen width) / 100 × 1280: a width on this screen in the reference.
    static float getRWidth(platform::World& world, float pWidth);
    /// ((pHeight × 100) / screen height) / 100 × 720: a height on this screen in the reference.
    static float getRHeight(platform::World& world, float pHeight);

    /// Switches every object of `offButton` on (`trueOrFalse`) or off. Empty entries are
    /// logged and skipped.
    static void ButtonsOff(std::span<platform::GameObject* const> offButton, bool trueOrFalse);
    /// Enables (`trueOrFalse`) or disables the 2D collider of every object of `offCollider`.
    /// Empty entries and objects without a 2D collider are logged and skipped.
    static void CollidersOff(std::span<platform::GameObject* const> offCollider, bool trueOrFalse);
};

}  // namespace game
