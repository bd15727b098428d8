/*
 * Each frame turns the screen's quality level into a word and writes it to a text, leaving the
 * text alone while the screen service or label is missing.
 */
#include "game/frontend/QualityLabel.h"

#include <algorithm>
#include <string>

#include "platform/core/World.h"
#include "platform/render/Screen.h"

namespace game {

void QualityLabel::Update() {
    const auto* screen = world().services().find<platform::Screen>();
    platform::ui::Text* text = label.get();
    if (!screen || !text) {
        return;
    }
    static const char* const kNames[] = {"Low", "Middle", "High"};
    // The clamp keeps the index inside the three names: a level of 5 reads "Now: High", and -1
    // reads "Now: Low".
    text->text = std::string("Now: ") + kNames[std::clamp(screen->qualityLevel, 0, 2)];
}

}  // namespace game
