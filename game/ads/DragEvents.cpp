/*
 * Follows one pointer from frame to frame and reports a drag to its own object through
 * SendMessage. A press that lands on the object or a descendant arms it, travel beyond the
 * threshold turns the press into a drag, and release ends it. Once armed, the pointer may leave
 * the object without ending the drag. Frames without the input or UI service are skipped.
 */
#include "game/ads/DragEvents.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

namespace game {
namespace {

// The pointer this frame in pixels from the top-left, and whether it is down and went down.
struct PointerNow {
    platform::Vector2 point{0.0f, 0.0f};
    bool down = false;
    bool wentDown = false;
};

PointerNow readPointer(const platform::Input& input) {
    PointerNow now;
    // While a finger is on the screen the mouse is ignored.
    if (input.touchCount() > 0) {
        const platform::Touch touch = input.GetTouch(0);
        // Touch positions count y upward from the bottom row, so y is flipped: on a screen 720
        // high, 0 becomes 719 and 719 becomes 0.
        now.point = {touch.position.x,
                     static_cast<float>(input.screenHeight() - 1) - touch.position.y};
        now.down = touch.phase != platform::TouchPhase::Ended &&
                   touch.phase != platform::TouchPhase::Canceled;
        now.wentDown = touch.phase == platform::TouchPhase::Began;
        return now;
    }
    now.point = {input.pointerTopLeft().x, input.pointerTopLeft().y};
    now.down = input.GetMouseButton(0);
    now.wentDown = input.GetMouseButtonDown(0);
    return now;
}

// Walks from the hit object up through its parents, so a press on a child counts as one on the
// object. A null hit gives false.
bool isOnObject(const platform::GameObject* hit, const platform::GameObject& object) {
    for (const platform::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        if (&t->gameObject() == &object) {
            return true;
        }
    }
    return false;
}

}  // namespace

void DragEvents::Update() {
    auto* input = world().services().find<platform::Input>();
    auto* ui = world().services().find<platform::ui::UiSystem>();
    if (!input || !ui) {
        return;
    }
    const PointerNow now = readPointer(*input);
    if (now.wentDown && isOnObject(ui->hitTest(now.point).object, gameObject())) {
        pressed_ = true;
        dragging_ = false;
        from_ = last_ = now.point;
        // Returning here means BeginDrag comes in a later frame than the press at the earliest.
        return;
    }
    if (!pressed_) {
        return;
    }
    // Release is handled before movement, so the last frame sends EndDrag without a Drag, and a
    // press that never became a drag ends silently.
    if (!now.down) {
        pressed_ = false;
        if (dragging_) {
            dragging_ = false;
            gameObject().SendMessage("EndDrag");
        }
        return;
    }
    // Must be worked out before last_ is overwritten, or it would always be false.
    const bool moved = now.point.x != last_.x || now.point.y != last_.y;
    last_ = now.point;
    // Distance is measured in a straight line from the press point, not added up: from (100, 100)
    // to (106, 108) is 10 pixels, enough for a threshold of 8. If the pointer moved in this frame,
    // Drag follows BeginDrag at once.
    if (!dragging_ && std::hypot(now.point.x - from_.x, now.point.y - from_.y) >= threshold) {
        dragging_ = true;
        gameObject().SendMessage("BeginDrag");
    }
    if (dragging_ && moved) {
        gameObject().SendMessage("Drag");
    }
}

}  // namespace game
