/*
 * Turns a key or gamepad press into a click on a named interface button. The caption is refreshed
 * before the early return, so it follows the input device on frames without a press too.
 */
#include "game/frontend/ShortcutKey.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

namespace game {

void ShortcutKey::Update() {
    const auto* input = world().services().find<platform::Input>();
    auto* ui = world().services().find<platform::ui::UiSystem>();
    if (input && caption) {
        caption->text = input->usingGamepad() ? gamepadCaption : keyboardCaption;
    }
    if (!input || !ui || !(input->GetKeyDown(key) || input->GetGamepadButtonDown(pad))) {
        return;
    }
    // Only a shown button: the key does nothing away from it.
    const platform::GameObject* button = world().Find(buttonName);
    // Checks the whole hierarchy, since a button can be active itself while a parent panel is
    // hidden.
    if (button && button->activeInHierarchy()) {
        ui->clickByName(buttonName);
    }
}

}  // namespace game
