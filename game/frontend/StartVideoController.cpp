/*
 * A null parent makes the object a root, and the true argument preserves its world pose, not its
 * local one.
 */
#include "game/frontend/StartVideoController.h"

#include "platform/core/GameObject.h"

namespace game {

void StartVideoController::OnEnable() {
    transform().SetParent(nullptr, true);
}

}  // namespace game
