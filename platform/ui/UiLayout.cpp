/*
 * Turns the anchors, pivots and scales of the objects under the canvases into screen rectangles
 * and records a node for each one placed. A run raises the pass number, clears the nodes and walks
 * the hierarchy parent first, so a parent's index exists before its children need it. A rectangle
 * keeps the pass number and its index, which is how nodeOf tells a current node from a stale one.
 */
#include "platform/ui/UiLayout.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

void UiLayout::run(const std::vector<Canvas*>& canvases, int width, int height) {
    ++pass_;
    nodes_.clear();
    screenHeight_ = static_cast<float>(height);
    for (Canvas* canvas : canvases) {
        scaleFactor_ = canvas->scaleFactorFor(width, height);
        canvas_ = canvas;
        Frame root;
        // Dividing by the factor gives canvas units: 1920 x 1080 at factor 1.5 becomes 1280 x 720.
        root.local = {0.0f, 0.0f, static_cast<float>(width) / scaleFactor_,
                      static_cast<float>(height) / scaleFactor_};
        // The canvas's own rectangle is the whole screen, whatever its fields say.
        int rootNode = -1;
        if (auto* rect = canvas->GetComponent<RectTransform>()) {
            rect->refreshWidgets();
            place(*rect, root.local, -1);
            rootNode = static_cast<int>(nodes_.size()) - 1;
        }
        for (Transform* child : canvas->transform().children()) {
            visit(*child, root, rootNode);
        }
    }
}

int UiLayout::nodeOf(const RectTransform& rect) const {
    return rect.layoutPass_ == pass_ ? rect.node_ : -1;
}

void UiLayout::visit(Transform& transform, const Frame& parent, int parentNode) {
    GameObject& object = transform.gameObject();
    if (!object.activeInHierarchy()) {
        return;
    }
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) {
        if (warnedMissingRect_.insert(object.GetInstanceID()).second) {
            Log::Warning("UI: " + object.name() +
                         " is under a canvas but has no RectTransform; it and its children " +
                         "are not laid out");
        }
        return;
    }
    // Must come before selectable_ is read here and before place() copies both widget pointers
    // into the node.
    rect->refreshWidgets();
    if (rect->selectable_ && rect->selectable_->isActiveAndEnabled()) {
        rect->selectable_->beforeLayout();
    }

    // Anchors pick a span of the parent; the size adds to it; the pivot lands on the span's
    // reference point moved by the anchored position.
    const Vector2 parentMin{parent.local.x, parent.local.y};
    const Vector2 parentSize{parent.local.width, parent.local.height};
    // Example along x: a parent from 0 to 200, anchors 0 and 1, sizeDelta -20, pivot 0.5 and no
    // offset give size 180, pivotAt 100 and localMin 10.
    const Vector2 spanMin = parentMin + rect->anchorMin * parentSize;
    const Vector2 spanMax = parentMin + rect->anchorMax * parentSize;
    const Vector2 size = (spanMax - spanMin) + rect->sizeDelta;
    const Vector2 pivotAt = spanMin + (spanMax - spanMin) * rect->pivot + rect->anchoredPosition;
    const Vector2 localMin = pivotAt - size * rect->pivot;

    // The object's scale applies about its pivot and carries on to its children.
    const Vector3& s3 = transform.localScale();
    Frame own;
    own.local = {localMin.x, localMin.y, size.x, size.y};
    own.scale = parent.scale * Vector2{s3.x, s3.y};
    // Chosen so the pivot stays where the parent's frame puts it: under an unscaled parent, pivot
    // 100 and scale 2 give offset -100, and -100 + 2 * 100 is 100 again.
    own.offset = parent.offset + parent.scale * (pivotAt - pivotAt * Vector2{s3.x, s3.y});

    const Vector2 a = own.offset + own.scale * localMin;
    const Vector2 b = own.offset + own.scale * (localMin + size);
    // A negative scale swaps the two corners; the minimum and absolute difference keep the size
    // from going negative.
    const Rect canvasRect{std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x),
                          std::fabs(b.y - a.y)};
    place(*rect, canvasRect, parentNode);

    const int index = static_cast<int>(nodes_.size()) - 1;
    for (Transform* child : transform.children()) {
        visit(*child, own, index);
    }
}

void UiLayout::place(RectTransform& rect, const Rect& canvasRect, int parentNode) {
    rect.canvasRect_ = canvasRect;
    rect.scaleFactor_ = scaleFactor_;
    // The y axis flips here, so the canvas top edge becomes the screen y: at factor 1 on a 720
    // high screen, y 20 and height 50 give 650.
    rect.screenRect_ = {canvasRect.x * scaleFactor_,
                        screenHeight_ - canvasRect.yMax() * scaleFactor_,
                        canvasRect.width * scaleFactor_, canvasRect.height * scaleFactor_};
    rect.layoutPass_ = pass_;
    rect.node_ = static_cast<int>(nodes_.size());
    nodes_.push_back({&rect, rect.graphic_, rect.selectable_, parentNode, canvas_});
}

}  // namespace platform::ui
