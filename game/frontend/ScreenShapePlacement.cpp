/*
 * Chooses between two local poses every frame by comparing screen height with width, so a change
 * of orientation is followed without an event. A square screen or a missing screen service gives
 * the landscape pose.
 */
#include "game/frontend/ScreenShapePlacement.h"

#include "platform/core/World.h"
#include "platform/render/Screen.h"

namespace game {

void ScreenShapePlacement::Update() {
    const auto* screen = world().services().find<platform::Screen>();
    const bool upright = screen && screen->height > screen->width;
    transform().setLocalPosition(upright ? portrait : landscape);
    if (placesRotation) {
        transform().setLocalRotation(upright ? portraitRotation : landscapeRotation);
    }
}

}  // namespace game
