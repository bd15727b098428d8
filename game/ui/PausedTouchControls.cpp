/*
 * Compares the controller's state with the pause flag on every update and calls setEnabled only
 * when they differ.
 */
#include "game/ui/PausedTouchControls.h"

#include "game/state/GlobalConstant.h"

namespace game {

void PausedTouchControls::Update() {
    platform::TouchController* touch = controller.get();
    const bool wanted = !GlobalConstant::isPause;
    if (touch && touch->enabled() != wanted) {
        touch->setEnabled(wanted);
    }
}

}  // namespace game
