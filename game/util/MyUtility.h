#pragma once

#include <string>

#include "platform/core/Routine.h"
#include "platform/input/Input.h"
#include "platform/math/Math.h"
#include "platform/physics/Layers.h"

namespace platform {
class Collider2D;
class World;
}  // namespace platform
namespace platform::ui {
class Image;
struct Sprite;
}  // namespace platform::ui

namespace game {

/// Single-finger queries on the touch screen of a world. They look at the first touch
/// only and, unless an operation says otherwise, answer only while exactly one finger is on
/// the screen. Touch-down is the frame in which that finger came down. World points come
/// from the scene's main camera, at depth 0 in front of it. A few results are also kept in
/// the static fields, shared by every caller.
struct MyUtility {
    MyUtility() = delete;

    /// Result of the last `isClicked_2D` test against a collider.
    static bool status;
    /// Phase returned by the last `getTouched_Phase2D`.
    static platform::TouchPhase touchPhase;
    /// World x and y of the last single touch seen by `getPositionVector2`.
    static platform::Vector2 vector2D_getPositonVector2;
    /// What `getDeltaPositionVector2` answers; nothing moves it, so it stays zero.
    static platform::Vector2 vector2D_getDeltaPositonVector2;

    /// Whether exactly one finger touches the screen.
    static bool isTouched(platform::World& world);
    /// Whether exactly one finger touches the screen and it came down this frame.
    static bool isTouchedDown(platform::World& world);
    /// The first touch's screen position in pixels from the bottom-left (z = 0). Needs at
    /// least one touch: without one it is logged and reads zero.
    static platform::Vector3 touchPosition(platform::World& world);
    /// `isDown` 1: the single touch's screen position in any phase; `isDown` 0: the same, only
    /// at touch-down; zero otherwise and for any other `isDown`.
    static platform::Vector3 getPositionVector3(platform::World& world, int isDown);
    /// With exactly one finger down, stores its world x and y; returns the stored point (the
    /// last one seen, zero before the first).
    static platform::Vector2 getPositionVector2(platform::World& world);
    /// The stored delta, `vector2D_getDeltaPositonVector2`.
    static platform::Vector2 getDeltaPositionVector2();
    /// The phase of touch number `touchedIndex`, also stored in `touchPhase`. An index
    /// outside the touches is logged and reads as cancelled.
    static platform::TouchPhase getTouched_Phase2D(platform::World& world, int touchedIndex);

    /// Whether a single finger came down this frame with the pointer over `collider2D`: the
    /// first 2D collider, among the layers of `detectedLayer`, at the pointer's world point.
    /// Also stored in `status`. No collider given reads false, with a log line.
    static bool isClicked_2D(platform::World& world, const platform::Collider2D* collider2D,
                             platform::LayerMask detectedLayer);
    /// The same over all layers.
    static bool isClicked_2D(platform::World& world, const platform::Collider2D* collider2D);
    /// At single-finger touch-down, the 2D collider at the pointer's world point (the layers
    /// that queries see by default); otherwise, or over nothing, none.
    static platform::Collider2D* isClicked_2D(platform::World& world);

    /// Shows the sprite kept in the game's resources under `spriteAddress` in
    /// `spriteRenderer`: the picture `ADDRESS.png` inside the asset folder. An address with
    /// no picture there is logged and leaves the image without a sprite.
    static void ChangeSprite(platform::World& world, platform::ui::Image& spriteRenderer,
                             const std::string& spriteAddress);
    /// Loads the sprite under `spriteAddress` into `sprite` (none when there is no picture).
    static void ChangeSprite(platform::World& world, platform::ui::Sprite& sprite,
                             const std::string& spriteAddress);

    /// A routine that waits `time` seconds of scaled game time and ends, for callers that
    /// run it and wait on it.
    static platform::Routine Waiting(int time);
};

}  // namespace game
