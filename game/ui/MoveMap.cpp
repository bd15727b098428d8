/*
 * Places the big-map camera over the player's marker on opening and shifts it during a drag. Start
 * records the camera height that every centring reuses, and a drag adds its summed movement to the
 * position saved at pointer-down.
 */
#include "game/ui/MoveMap.h"

#include "game/ui/GameUI.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace game {

void MoveMap::Start() {
    if (bigMapView) {
        currentStartPosition = bigMapView->transform().position();
    }
    // Must be set before the call below, because OnEnable returns early without it and the first
    // opening would stay uncentred.
    started_ = true;
    OnEnable();
}

void MoveMap::OnEnable() {
    // The first opening comes before start-up has recorded the camera's height.
    const platform::GameObject* marker = GameUI::instPlayerIcon.get();
    if (!started_ || !marker || !bigMapView) {
        return;
    }
    const platform::Vector3 at = marker->transform().position();
    bigMapView->transform().setPosition({at.x, currentStartPosition.y, at.z});
}

void MoveMap::onPointerDown(const platform::ui::PointerEvent& /*event*/) {
    if (bigMapView) {
        offset = bigMapView->transform().position();
    }
    curScreenPoint = platform::Vector3(0.0f);
}

void MoveMap::onDrag(const platform::ui::PointerEvent& /*event*/) {
    const auto* input = world().services().find<platform::Input>();
    if (!input || !bigMapView) {
        return;
    }
    // A pointer axis of 0.1 to the right moves the camera 2.5 towards negative x.
    curScreenPoint +=
        platform::Vector3(-input->GetAxis("Mouse X"), 0.0f, -input->GetAxis("Mouse Y")) * kDragGain;
    bigMapView->transform().setPosition(offset + curScreenPoint);
}

}  // namespace game
