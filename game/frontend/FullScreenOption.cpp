/*
 * Two small behaviours: one flips the Screen service between full screen and a fixed-size window
 * on F5, the other ends the run through the Application service. Each looks its service up at the
 * moment of use and carries on without it when it is absent.
 */
#include "game/frontend/FullScreenOption.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace game {

void FullScreenOption::Update() {
    const auto* input = world().services().find<platform::Input>();
    auto* screen = world().services().find<platform::Screen>();
    if (!input || !screen || !input->GetKeyDown(platform::KeyCode::F5)) {
        return;
    }
    if (screen->fullScreen) {
        // The window follows the screen's size once it leaves full screen.
        screen->width = kWindowWidth;
        screen->height = kWindowHeight;
        screen->fullScreen = false;
    } else {
        screen->fullScreen = true;
    }
}

void ApplicationManager::Quit() {
    if (auto* app = world().services().find<platform::Application>()) {
        app->Quit();
    } else {
        platform::Log::Warning("ApplicationManager: this run cannot quit");
    }
}

const platform::OperationTable* ApplicationManager::operations() const {
    // Built on the first call and shared by every instance, so the returned pointer stays valid.
    static const platform::OperationTable table{{"Quit", &ApplicationManager::Quit}};
    return &table;
}

}  // namespace game
