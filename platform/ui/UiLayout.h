#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/Rect.h"

namespace platform {
class Transform;
}

namespace platform::ui {

class Canvas;
class Graphic;
class RectTransform;
class Selectable;

/// One laid-out interface rectangle of this pass, in draw order.
struct UiNode {
    RectTransform* rect = nullptr;     ///< valid until the end of the frame
    Graphic* graphic = nullptr;        ///< the object's graphic, if any
    Selectable* selectable = nullptr;  ///< the object's button or slider, if any
    int parent = -1;                   ///< parent node, -1 at a canvas's top
    const Canvas* canvas = nullptr;    ///< the root canvas it is laid out and drawn with
};

/// The layout pass: resolves the rectangles of every active object under the given canvases
/// to screen pixels, in draw order (canvases in the given order, then hierarchy order).
/// Inactive objects and their descendants are skipped.
class UiLayout {
  public:
    /// Lays out `canvases` (already in draw order) on a `width` × `height` screen.
    void run(const std::vector<Canvas*>& canvases, int width, int height);
    /// The nodes of the last pass.
    const std::vector<UiNode>& nodes() const { return nodes_; }
    /// The node of `rect` in the last pass, or -1 when it was not laid out.
    int nodeOf(const RectTransform& rect) const;

  private:
    // Maps a parent's local coordinates (y up, canvas units before scaling) to canvas space.
    struct Frame {
        Rect local;                  // the parent's rectangle in its own coordinates
        Vector2 offset{0.0f, 0.0f};  // canvas = offset + scale * local
        Vector2 scale{1.0f, 1.0f};
    };
    void visit(Transform& transform, const Frame& parent, int parentNode);
    void place(RectTransform& rect, const Rect& canvasRect, int parentNode);

    std::vector<UiNode> nodes_;
    std::uint64_t pass_ = 0;
    float scaleFactor_ = 1.0f;
    const Canvas* canvas_ = nullptr;  // the canvas being laid out
    float screenHeight_ = 0.0f;
    std::unordered_set<std::int64_t> warnedMissingRect_;  // objects already reported
};

}  // namespace platform::ui
