#pragma once

#include <functional>

#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class RectTransform;

/// The direction in which a slider's value grows.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value in a range, shown by a fill and a handle and dragged with a pointer. The value is
/// always inside the range (and whole when `wholeNumbers`); every change reports through
/// `onValueChanged`. Without fill and handle rectangles it draws a plain bar of its own.
class Slider final : public Selectable {
  public:
    SliderDirection direction = SliderDirection::LeftToRight;  ///< growth direction
    Ref<RectTransform> fillRect;    ///< stretched from the start edge to the value
    Ref<RectTransform> handleRect;  ///< placed at the value; its parent is the drag track
    std::function<void(float value)> onValueChanged;  ///< called after each change

    Color trackColor{0.15f, 0.15f, 0.15f, 0.8f};  ///< plain bar: the track
    Color fillColor{0.35f, 0.75f, 0.35f, 1.0f};   ///< plain bar: the filled part
    Color handleColor = colors::white;            ///< plain bar: the knob

    /// The range's ends; either may be the larger one.
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    /// Sets the range and brings the value back inside it (reporting a change).
    void setRange(float minValue, float maxValue);
    /// Whether the value is kept to whole numbers.
    bool wholeNumbers() const { return wholeNumbers_; }
    /// Keeps the value to whole numbers (rounding it now, reporting a change).
    void setWholeNumbers(bool whole);

    /// The current value.
    float value() const { return value_; }
    /// Sets the value, clamped to the range (and rounded when whole); reports a change.
    /// Not-a-number is refused with a log line.
    void setValue(float value);
    /// The same without reporting.
    void SetValueWithoutNotify(float value);
    /// The value as a fraction of the range, 0 at `minValue` (0 for an empty range).
    float normalizedValue() const;
    /// Sets the value from a fraction of the range.
    void setNormalizedValue(float fraction);
    /// The value a pointer at `screenPoint` (pixels from the top-left) selects.
    float valueAtPoint(Vector2 screenPoint) const;

    void onPointerDown(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void beforeLayout() override;
    void drawExtras(Painter& painter, const RectTransform& rect, Color tint) const override;

  private:
    float constrain(float value) const;
    void assign(float value, bool notify);

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace platform::ui
