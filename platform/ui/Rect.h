#pragma once

#include <algorithm>

#include "platform/math/Math.h"

namespace platform::ui {

/// An axis-aligned rectangle: the corner with the smallest coordinates and a size. Screen
/// rectangles are in pixels from the top-left; canvas rectangles are in canvas units, y up.
struct Rect {
    float x = 0.0f;       ///< left edge
    float y = 0.0f;       ///< top edge on screen (bottom edge in canvas space)
    float width = 0.0f;   ///< extent along x
    float height = 0.0f;  ///< extent along y

    /// Right edge.
    float xMax() const { return x + width; }
    /// Edge opposite `y`.
    float yMax() const { return y + height; }
    /// Middle point.
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Whether the rectangle covers no area.
    bool empty() const { return !(width > 0.0f) || !(height > 0.0f); }
    /// Whether `p` lies inside; the low edges belong to the rectangle, the high edges do not,
    /// so neighbouring rectangles never both contain a point.
    bool contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    /// The overlap of two rectangles (empty, with zero size, when they do not overlap).
    Rect intersection(const Rect& o) const {
        const float left = std::max(x, o.x);
        const float top = std::max(y, o.y);
        const float right = std::min(xMax(), o.xMax());
        const float bottom = std::min(yMax(), o.yMax());
        if (!(right > left) || !(bottom > top)) {
            return {left, top, 0.0f, 0.0f};
        }
        return {left, top, right - left, bottom - top};
    }
    /// Exact equality of every field.
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform::ui
