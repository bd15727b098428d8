/*
 * Start schedules Switch by its name, which is also its key in the operation table, and Switch
 * then loads the scene.
 */
#include "game/frontend/SceneSwitch.h"

#include "platform/core/World.h"

namespace game {

void SceneSwitch::Start() {
    Invoke("Switch", static_cast<float>(time));
}

void SceneSwitch::Switch() {
    world().LoadScene(1);
}

const platform::OperationTable* SceneSwitch::operations() const {
    static const platform::OperationTable table{{"Switch", &SceneSwitch::Switch}};
    return &table;
}

}  // namespace game
