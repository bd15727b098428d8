/*
 * Empties the label at start, then restores its text from a saved copy, one UTF-8 character per
 * interval.
 */
#include "game/ui/TypeWriter.h"

#include "game/ui/Utf8.h"
#include "platform/core/World.h"

namespace game {

void TypeWriter::Start() {
    StartCoroutine(typeStory(kInterval));
}

platform::Routine TypeWriter::typeStory(float interval) {
    if (!txt) {
        co_return;
    }
    story = txt->text;
    txt->text.clear();
    for (std::size_t at = 0; at < story.size();) {
        const std::size_t length = utf8CharLength(story, at);
        // The label is fetched again after each wait, since it may have gone in the meantime.
        if (platform::ui::Text* label = txt.get()) {
            label->text.append(story, at, length);
        }
        at += length;
        co_await platform::WaitForSeconds(interval);
    }
}

}  // namespace game
