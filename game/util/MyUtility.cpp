/*
 * Answers single-finger touch questions, finds the 2D collider under the pointer and loads
 * pictures into sprites. The queries build on one chain of helpers: the world's input service
 * gives a touch, the main camera turns a screen point into a world point, and physics looks up the
 * collider there. The public caller's name travels down the chain so that log lines can name it. A
 * missing service, camera or picture ends in a log line and an empty or zero result. Results kept
 * in the static fields are shared across worlds and callers, so the latest call wins.
 */
#include "game/util/MyUtility.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/core/AssetFolder.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace game {

bool MyUtility::status = false;
// Starts as Began, so a read before the first getTouched_Phase2D looks like a touch-down.
platform::TouchPhase MyUtility::touchPhase = platform::TouchPhase::Began;
platform::Vector2 MyUtility::vector2D_getPositonVector2{0.0f, 0.0f};
platform::Vector2 MyUtility::vector2D_getDeltaPositonVector2{0.0f, 0.0f};

namespace {

using platform::Vector2;
using platform::Vector3;

// Null means the world has no input service, so callers check before use. The warning repeats on
// each call, which means once per frame for a caller that polls.
const platform::Input* inputOf(platform::World& world, std::string_view caller) {
    const auto* input = world.services().find<platform::Input>();
    if (!input) {
        platform::Log::Warning(std::string(caller) + ": this world reads no input");
    }
    return input;
}

// The first touch, when it is the only one.
std::optional<platform::Touch> singleTouch(platform::World& world, std::string_view caller) {
    const platform::Input* input = inputOf(world, caller);
    // Testing the count first guarantees that index 0 exists below. No finger and two fingers give
    // the same empty result.
    if (!input || input->touchCount() != 1) {
        return std::nullopt;
    }
    return input->GetTouch(0);
}

bool singleTouchDown(platform::World& world, std::string_view caller) {
    const std::optional<platform::Touch> touch = singleTouch(world, caller);
    return touch && touch->phase == platform::TouchPhase::Began;
}

Vector3 onScreen(const platform::Touch& touch) {
    return {touch.position.x, touch.position.y, 0.0f};
}

// A screen point at depth 0 through the main camera, as world x and y.
std::optional<Vector2> toWorld(platform::World& world, platform::ScreenPoint point,
                               std::string_view caller) {
    const platform::Camera* camera = platform::Camera::main(world);
    if (!camera) {
        platform::Log::Warning(std::string(caller) +
                               ": no main camera to turn the screen point into the world");
        return std::nullopt;
    }
    const Vector3 p = camera->ScreenToWorldPoint({point.x, point.y, 0.0f});
    return Vector2(p.x, p.y);
}

// The 2D collider under the pointer at single-finger touch-down, among `layers`.
platform::Collider2D* clickedCollider(platform::World& world, int layers, std::string_view caller) {
    // This test must stay first: a touch-down proves that the input service exists, which is why
    // the lookup below is dereferenced without a check.
    if (!singleTouchDown(world, caller)) {
        return nullptr;
    }
    const std::optional<Vector2> point =
        toWorld(world, world.services().find<platform::Input>()->mousePosition(), caller);
    // A missing camera and an empty spot both give null; only the camera case logs.
    return point ? platform::Physics::OverlapPoint2D(world, *point, layers) : nullptr;
}

// Resource addresses name a picture inside the asset folder; anything that could leave it
// is refused.
std::shared_ptr<platform::Texture> loadResourcePicture(platform::World& world,
                                                       const std::string& address) {
    const auto* assets = world.services().find<platform::AssetFolder>();
    if (!assets) {
        platform::Log::Warning("ChangeSprite: this world has no resources to load \"" + address +
                               "\" from");
        return nullptr;
    }
    const std::filesystem::path relative(address);
    // The root name is tested as well because a Windows path such as "C:icon" has one without
    // being absolute.
    bool leaves = address.empty() || relative.is_absolute() || relative.has_root_name();
    for (const auto& part : relative) {
        // Whole path components are compared, so "a/../b" is refused although it would stay inside
        // the folder, while "a..b" passes.
        leaves = leaves || part == "..";
    }
    if (leaves) {
        platform::Log::Warning("ChangeSprite: \"" + address +
                               "\" is not a resource address; no sprite");
        return nullptr;
    }
    // The extension is added here, so "ui/icon" loads "ui/icon.png" and "icon.png" would look for
    // "icon.png.png".
    return platform::Texture::load(assets->file(address + ".png").string());
}

}  // namespace

bool MyUtility::isTouched(platform::World& world) {
    return singleTouch(world, "isTouched").has_value();
}

bool MyUtility::isTouchedDown(platform::World& world) {
    return singleTouchDown(world, "isTouchedDown");
}

Vector3 MyUtility::touchPosition(platform::World& world) {
    const platform::Input* input = inputOf(world, "touchPosition");
    if (!input) {
        return Vector3(0.0f);
    }
    // GetTouch logs the call when no finger is on the screen and reads a zero position.
    return onScreen(input->GetTouch(0));
}

Vector3 MyUtility::getPositionVector3(platform::World& world, int isDown) {
    const std::optional<platform::Touch> touch = singleTouch(world, "getPositionVector3");
    if (!touch) {
        return Vector3(0.0f);
    }
    const bool atTouchDown = touch->phase == platform::TouchPhase::Began;
    // For a finger that has moved since touch-down, 1 gives its position and 0 gives zero. A touch
    // at pixel (0, 0) cannot be told from no touch.
    if (isDown == 1 || (isDown == 0 && atTouchDown)) {
        return onScreen(*touch);
    }
    return Vector3(0.0f);
}

Vector2 MyUtility::getPositionVector2(platform::World& world) {
    // The field changes only when both a single touch and a camera are found; in every other case
    // the earlier point is returned again.
    if (const std::optional<platform::Touch> touch = singleTouch(world, "getPositionVector2")) {
        if (const std::optional<Vector2> point =
                toWorld(world, touch->position, "getPositionVector2")) {
            vector2D_getPositonVector2 = *point;
        }
    }
    return vector2D_getPositonVector2;
}

Vector2 MyUtility::getDeltaPositionVector2() {
    return vector2D_getDeltaPositonVector2;
}

platform::TouchPhase MyUtility::getTouched_Phase2D(platform::World& world, int touchedIndex) {
    const platform::Input* input = inputOf(world, "getTouched_Phase2D");
    touchPhase = input ? input->GetTouch(touchedIndex).phase : platform::TouchPhase::Canceled;
    return touchPhase;
}

bool MyUtility::isClicked_2D(platform::World& world, const platform::Collider2D* collider2D,
                             platform::LayerMask detectedLayer) {
    if (!collider2D) {
        platform::Log::Warning("isClicked_2D: no collider to test; reads false");
        // Cleared here too, so that a true from an earlier test does not linger.
        status = false;
        return status;
    }
    // The collider is known to be non-null here, so a miss, which gives null, can never compare
    // equal.
    status = clickedCollider(world, detectedLayer, "isClicked_2D") == collider2D;
    return status;
}

bool MyUtility::isClicked_2D(platform::World& world, const platform::Collider2D* collider2D) {
    return isClicked_2D(world, collider2D, platform::kAllLayers);
}

// Unlike the two tests above, this leaves the status field as it was.
platform::Collider2D* MyUtility::isClicked_2D(platform::World& world) {
    return clickedCollider(world, platform::kDefaultRaycastLayers, "isClicked_2D");
}

void MyUtility::ChangeSprite(platform::World& world, platform::ui::Image& spriteRenderer,
                             const std::string& spriteAddress) {
    ChangeSprite(world, spriteRenderer.sprite, spriteAddress);
}

void MyUtility::ChangeSprite(platform::World& world, platform::ui::Sprite& sprite,
                             const std::string& spriteAddress) {
    const std::shared_ptr<platform::Texture> texture = loadResourcePicture(world, spriteAddress);
    // Cleared before the check, so a failed load removes the old picture instead of leaving it on
    // show.
    sprite = {};
    if (!texture) {
        return;
    }
    // Uploaded on the first draw: headless runs and worlds built before the window have no
    // GL context yet.
    sprite.source = [texture] { return texture->glName(); };
    // The size is known from the loaded picture at once, while the GL name waits for a draw. The
    // callback shares ownership of the texture, which keeps it alive for as long as the sprite
    // holds the callback.
    sprite.size = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

platform::Routine MyUtility::Waiting(int time) {
    co_await platform::WaitForSeconds(time);
}

}  // namespace game
