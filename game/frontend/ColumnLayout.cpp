/*
 * Walks the object's children in order and gives each active one that has a RectTransform the next
 * y down.
 */
#include "game/frontend/ColumnLayout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace game {

void ColumnLayout::Update() {
    float y = top;
    for (platform::Transform* child : transform().children()) {
        platform::GameObject& object = child->gameObject();
        auto* rect = object.GetComponent<platform::ui::RectTransform>();
        if (!rect || !object.activeSelf()) {
            continue;
        }
        if (rect->anchoredPosition.y != y) {
            rect->anchoredPosition.y = y;
        }
        // Skipped children never get here: with `top` 0, `spacing` 50 and the second hidden, the
        // third sits at -50.
        y -= spacing;
    }
}

}  // namespace game
