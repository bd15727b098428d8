/*
 * Loads the target scene, and lists that operation by name so the delayed Invoke can find it.
 */
#include "scenes/SceneSwitch.h"

#include "platform/core/World.h"

namespace scenes {

void SceneSwitch::Switch() {
    world().LoadScene(target);
}

const platform::OperationTable* SceneSwitch::operations() const {
    static const platform::OperationTable table{{"Switch", &SceneSwitch::Switch}};
    return &table;
}

}  // namespace scenes
