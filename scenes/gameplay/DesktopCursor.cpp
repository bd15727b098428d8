/*
 * Works out the wanted pointer state every frame from the Escape toggle and the game's global over
 * and pause flags, and passes it to capture(), which touches the screen only when that state
 * changes. OnDestroy releases the pointer by the same path.
 */
#include "scenes/gameplay/DesktopCursor.h"

#include "game/state/GlobalConstant.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace scenes {

void DesktopCursor::Start() {
    capture(true);
}

void DesktopCursor::Update() {
    const auto* input = world().services().find<platform::Input>();
    if (input && input->GetKeyDown(platform::KeyCode::Escape)) {
        released_ = !released_;
    }
    // The toggle outlives a pause: on resuming, the pointer is taken back only if Escape had not
    // let it go.
    capture(!released_ && !game::GlobalConstant::isGameOver && !game::GlobalConstant::isPause);
}

void DesktopCursor::OnDestroy() {
    capture(false);
}

void DesktopCursor::capture(bool captured) {
    if (captured == captured_) {
        return;
    }
    captured_ = captured;
    if (auto* screen = world().services().find<platform::Screen>()) {
        screen->cursorLocked = captured;
        screen->cursorVisible = !captured;
    }
}

}  // namespace scenes
