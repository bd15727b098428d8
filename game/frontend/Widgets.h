#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace game {

class SoundManger;

/// Shows or hides a panel the scene author may have left unset.
inline void setShown(const platform::Ref<platform::GameObject>& panel, bool shown) {
    if (platform::GameObject* object = panel.get()) {
        object->SetActive(shown);
    }
}

/// Writes a label the scene author may have left unset.
inline void setText(const platform::Ref<platform::ui::Text>& label, const std::string& text) {
    if (platform::ui::Text* target = label.get()) {
        target->text = text;
    }
}

/// Plays the button click when the scene has a sound manager.
void clickSound(const platform::Ref<SoundManger>& soundManager);

}  // namespace game
