/*
 * Two behaviours that leave the intro in the same way: `LoadScene` shows the loading panel and
 * sets `isLoading`, then `Update` fills the bar until it reaches `kLoadAtFill` and calls
 * `loadGameplayFromIntro`. That function also sets the first-run flag, which `SkipButtonControl`
 * reads in `Start`.
 */
#include "game/frontend/LevelLoader.h"

#include "game/frontend/LoadingBar.h"
#include "game/frontend/Widgets.h"
#include "game/state/Data.h"
#include "platform/core/World.h"

namespace game {

void loadGameplayFromIntro(platform::World& world) {
    world.LoadScene("GamePlay");
    Data::Instance().SetFirstTimeRun(1);
}

// The timeline is paused on enabling; `LoadScene` below does not pause it, unlike the skip
// button's.
void LevelLoader::OnEnable() {
    if (timeline) {
        timeline->Pause();
    }
}

void LevelLoader::LoadScene() {
    setShown(loadingPannel, true);
    isLoading = true;
    setShown(SkipButton, false);
}

void LevelLoader::Update() {
    if (isLoading && fillLoadingBar(loagingBar, kLoadAtFill)) {
        // Cleared before loading, so a further update does not ask for the scene again.
        isLoading = false;
        loadGameplayFromIntro(world());
    }
}

const platform::OperationTable* LevelLoader::operations() const {
    static const platform::OperationTable table{{"LoadScene", &LevelLoader::LoadScene}};
    return &table;
}

void SkipButtonControl::Start() {
    setShown(skipButton, Data::Instance().GetFirestTimeRun() != 0);
}

void SkipButtonControl::LoadScene() {
    setShown(skipButton, false);
    setShown(loadingPannel, true);
    isLoading = true;
    if (timeline) {
        timeline->Pause();
    }
}

void SkipButtonControl::Update() {
    if (isLoading && fillLoadingBar(loagingBar, LevelLoader::kLoadAtFill)) {
        isLoading = false;
        loadGameplayFromIntro(world());
    }
}

const platform::OperationTable* SkipButtonControl::operations() const {
    static const platform::OperationTable table{{"LoadScene", &SkipButtonControl::LoadScene}};
    return &table;
}

}  // namespace game
