/*
 * Publishes this object's hit points when it starts; later starts overwrite them.
 */
#include "game/state/StatusInGame.h"

#include "game/state/GlobalConstant.h"

namespace game {

void StatusInGame::Start() {
    GlobalConstant::enemyHealth = hp;
}

}  // namespace game
