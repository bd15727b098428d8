/*
 * Forwards static drawing calls to the painter of the pass in progress. Each call asks target()
 * for that painter and does nothing when it is null, so callers need no check of their own.
 */
#include "platform/ui/Gui.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/ui/Painter.h"

namespace platform::ui {

Painter* GUI::target_ = nullptr;
bool GUI::warnedOutside_ = false;

// Returns null outside the pass. The flag is set on the first such call, whichever drawing
// function made it, so code that repeats the mistake every frame logs one line; `call` names the
// function in it.
Painter* GUI::target(const char* call) {
    if (!target_ && !warnedOutside_) {
        warnedOutside_ = true;
        Log::Warning(std::string("GUI::") + call +
                     " was called outside the immediate-mode pass (OnGUI); nothing is drawn");
    }
    return target_;
}

void GUI::DrawTexture(const Rect& position, std::uint32_t texture, Color color) {
    if (Painter* p = target("DrawTexture")) {
        p->image(position, texture, color);
    }
}

void GUI::Label(const Rect& position, std::string_view text, Color color, float fontSize,
                TextAnchor alignment) {
    if (Painter* p = target("Label")) {
        p->text(position, text, fontSize, color, alignment, true);
    }
}

void GUI::Box(const Rect& position, std::string_view title) {
    if (Painter* p = target("Box")) {
        p->fillRoundedRect(position, 4.0f, {0.1f, 0.1f, 0.1f, 0.75f});
        p->strokeRoundedRect(position, 4.0f, {1.0f, 1.0f, 1.0f, 0.25f});
        p->text({position.x, position.y + 4.0f, position.width, position.height}, title, 16.0f,
                colors::white, TextAnchor::UpperCenter, true);
    }
}

}  // namespace platform::ui
