/*
 * Turns its object toward the target, or leaves it alone without one.
 */
#include "game/cameras/LookAtHead.h"

namespace game {

void LookAtHead::Update() {
    if (target) {
        transform().LookAt(target->position());
    }
}

}  // namespace game
