/*
 * Sets stretch anchors and keeps cached pointers to the object's graphic and selectable, so the
 * component search is not repeated while nothing has changed.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

void RectTransform::stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {0.0f, 0.0f};
    anchoredPosition = {0.0f, 0.0f};
}

void RectTransform::refreshWidgets() {
    const std::size_t count = gameObject().components().size();
    // A raw pointer that is set while its Ref yields null marks a destroyed widget. The count
    // alone would miss one component being removed and another added between two calls.
    const bool graphicGone = graphic_ != nullptr && graphicRef_.get() == nullptr;
    const bool selectableGone = selectable_ != nullptr && selectableRef_.get() == nullptr;
    if (count == scannedComponents_ && !graphicGone && !selectableGone) {
        return;
    }
    scannedComponents_ = count;
    graphic_ = gameObject().GetComponent<Graphic>();
    selectable_ = gameObject().GetComponent<Selectable>();
    graphicRef_ = graphic_;
    selectableRef_ = selectable_;
}

}  // namespace platform::ui
