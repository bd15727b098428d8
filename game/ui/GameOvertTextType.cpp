/*
 * Types the caption through the inherited typewriter, waits for it to finish, then schedules the
 * reload by name, so the string given to Invoke must match the entry in the operations table.
 */
#include "game/ui/GameOvertTextType.h"

#include "platform/core/Scenes.h"
#include "platform/core/World.h"

namespace game {

void GameOvertTextType::Start() {
    StartCoroutine(typeThenReload());
}

platform::Routine GameOvertTextType::typeThenReload() {
    co_await typeStory(kInterval);
    Invoke("ReloadScene", kReloadDelay);
}

void GameOvertTextType::ReloadScene() {
    world().LoadScene(world().activeScene().buildIndex);
}

const platform::OperationTable* GameOvertTextType::operations() const {
    static const platform::OperationTable table{{"ReloadScene", &GameOvertTextType::ReloadScene}};
    return &table;
}

}  // namespace game
