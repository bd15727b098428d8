/*
 * Rewrites the label from the saved balance each frame, skipping an unset label.
 */
#include "game/stores/CoinsLabel.h"

#include <string>

#include "game/state/Data.h"

namespace game {

void CoinsLabel::Update() {
    if (platform::ui::Text* text = label.get()) {
        text->text = std::to_string(Data::Instance().GetCoins());
    }
}

}  // namespace game
