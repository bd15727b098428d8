/*
 * Passes a click on to the sound manager, or stays silent when the reference is empty.
 */
#include "game/frontend/Widgets.h"

#include "game/frontend/SoundManger.h"

namespace game {

void clickSound(const platform::Ref<SoundManger>& soundManager) {
    if (SoundManger* manager = soundManager.get()) {
        manager->BtnClickSound();
    }
}

}  // namespace game
