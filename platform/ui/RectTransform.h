#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/ui/Rect.h"

namespace platform::ui {

class Graphic;
class Selectable;

/// The interface rectangle of a scene object under a canvas. Anchors are fractions of the
/// parent's rectangle (0, 0 bottom-left, 1, 1 top-right); the pivot is a fraction of this
/// rectangle; sizes and positions are canvas units (pixels of the 1280 × 720 reference
/// layout for a scaled canvas), y up. The object's transform adds its local scale (x, y),
/// applied about the pivot and inherited by the children, and images turn by its local z
/// rotation. Resolved to screen pixels by each layout pass of the UI service.
class RectTransform final : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};         ///< lower-left anchor, fraction of the parent
    Vector2 anchorMax{0.5f, 0.5f};         ///< upper-right anchor, fraction of the parent
    Vector2 pivot{0.5f, 0.5f};             ///< point that the position places, fraction of self
    Vector2 sizeDelta{100.0f, 100.0f};     ///< size beyond the anchors' span
    Vector2 anchoredPosition{0.0f, 0.0f};  ///< pivot offset from the anchors' reference point

    /// Sets both anchors.
    void setAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    /// Fills the parent exactly: anchors at its corners, no extra size, no offset.
    void stretch();

    // The results below are those of the last layout pass that placed this rectangle; ask
    // the UI service (`UiSystem::isLaidOut`) whether the latest pass placed it.

    /// The rectangle on screen, pixels from the top-left.
    const Rect& screenRect() const { return screenRect_; }
    /// The rectangle in its canvas's units, y up.
    const Rect& canvasRect() const { return canvasRect_; }
    /// Screen pixels per canvas unit of its canvas.
    float scaleFactor() const { return scaleFactor_; }
    /// The pivot on screen, pixels from the top-left.
    Vector2 screenPivot() const {
        return {screenRect_.x + pivot.x * screenRect_.width,
                screenRect_.y + (1.0f - pivot.y) * screenRect_.height};
    }

  private:
    friend class UiLayout;

    // The widgets on this object, found again whenever its component list changes or a
    // cached one has been destroyed.
    void refreshWidgets();

    Graphic* graphic_ = nullptr;
    Selectable* selectable_ = nullptr;
    Ref<Graphic> graphicRef_;
    Ref<Selectable> selectableRef_;
    std::size_t scannedComponents_ = 0;

    std::uint64_t layoutPass_ = 0;  // pass that last placed it
    int node_ = -1;                 // index in that pass's node list
    Rect screenRect_;
    Rect canvasRect_;
    float scaleFactor_ = 1.0f;
};

}  // namespace platform::ui
