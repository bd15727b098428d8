/*
 * Turns numbers and pointer positions into a value inside a range and shows that value. Each
 * accepted change goes through assign, which constrains the number, stores it and, unless told not
 * to, calls onValueChanged. Presses and drags join that path by way of valueAtPoint. For display,
 * beforeLayout writes the value into the anchors of the fill and handle, while drawExtras paints a
 * bar only when neither is set.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Painter.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

namespace {

bool horizontal(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft;
}
bool reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

}  // namespace

// The ends may be stored in either order and std::clamp needs the lower one first, so they are
// sorted here. With whole numbers and a range of 0.4 to 3.6, an input of 0.4 rounds to 0 and is
// lifted to 1, and 3.6 rounds to 4 and is brought down to 3.
float Slider::constrain(float value) const {
    const float lo = std::min(min_, max_);
    const float hi = std::max(min_, max_);
    value = std::clamp(value, lo, hi);
    if (wholeNumbers_) {
        value = std::round(value);
        // Rounding may leave a range whose ends are not whole; stay inside it.
        if (value < lo) {
            value = std::ceil(lo);
        } else if (value > hi) {
            value = std::floor(hi);
        }
    }
    return value;
}

void Slider::assign(float value, bool notify) {
    if (std::isnan(value)) {
        Log::Warning("Slider " + gameObject().name() + ": a value that is not a number was " +
                     "refused; it stays " + std::to_string(value_));
        return;
    }
    const float next = constrain(value);
    // Compared after constraining, so a slider at the top of a 0 to 1 range that is set to 5
    // reports nothing.
    if (next == value_) {
        return;
    }
    value_ = next;
    // The value is stored first: a callback that reads value() sees the new one, and one that sets
    // the same value again stops at the check above. If the callback throws, the new value stays.
    if (notify && onValueChanged) {
        try {
            onValueChanged(value_);
        } catch (const std::exception& e) {
            Log::Error("Slider " + gameObject().name() + ": value action failed: " + e.what());
        } catch (...) {
            Log::Error("Slider " + gameObject().name() + ": value action failed");
        }
    }
}

void Slider::setRange(float minValue, float maxValue) {
    if (std::isnan(minValue) || std::isnan(maxValue)) {
        Log::Warning("Slider " + gameObject().name() + ": a range end that is not a number " +
                     "was refused");
        return;
    }
    min_ = minValue;
    max_ = maxValue;
    // Passing the current value in again applies the new range: 8 under a range of 0 to 5 becomes
    // 5.
    assign(value_, true);
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    assign(value_, true);
}

void Slider::setValue(float value) {
    assign(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    assign(value, false);
}

float Slider::normalizedValue() const {
    if (min_ == max_) {
        return 0.0f;
    }
    // Swapped ends need no case of their own: with ends 10 and 0, a value of 7.5 gives -2.5 / -10
    // = 0.25.
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float fraction) {
    if (std::isnan(fraction)) {
        assign(fraction, true);  // refused with the usual line
        return;
    }
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    assign(min_ + (max_ - min_) * t, true);
}

float Slider::valueAtPoint(Vector2 screenPoint) const {
    // The track is the handle's parent (or the fill's), as a scene lays sliders out;
    // without either it is the slider itself.
    const RectTransform* track = GetComponent<RectTransform>();
    for (RectTransform* part : {handleRect.get(), fillRect.get()}) {
        if (part && part->transform().parent()) {
            if (auto* parent =
                    part->transform().parent()->gameObject().GetComponent<RectTransform>()) {
                track = parent;
                break;
            }
        }
    }
    if (!track) {
        return value_;
    }
    const Rect& r = track->screenRect();
    float t = 0.0f;
    if (horizontal(direction)) {
        t = r.width > 0.0f ? (screenPoint.x - r.x) / r.width : 0.0f;
    } else {
        // Screen y runs downward, so the distance is taken from the bottom edge: on a track from y
        // 100 to 300, a point at 250 gives 50 / 200 = 0.25.
        t = r.height > 0.0f ? (r.yMax() - screenPoint.y) / r.height : 0.0f;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    if (reversed(direction)) {
        t = 1.0f - t;
    }
    return constrain(min_ + (max_ - min_) * t);
}

void Slider::onPointerDown(const PointerEvent& event) {
    setValue(valueAtPoint(event.position));
}

void Slider::onDrag(const PointerEvent& event) {
    setValue(valueAtPoint(event.position));
}

void Slider::beforeLayout() {
    const float n = normalizedValue();
    const int axis = horizontal(direction) ? 0 : 1;
    // Canvas space is y up: a top-to-bottom slider grows from the top edge down.
    const bool fromHighEdge = reversed(direction);
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0.0f, 0.0f};
        fill->anchorMax = {1.0f, 1.0f};
        if (fromHighEdge) {
            // At a fraction of 0.25 the fill spans 0.75 to 1 here, and 0 to 0.25 in the other
            // branch.
            fill->anchorMin[axis] = 1.0f - n;
        } else {
            fill->anchorMax[axis] = n;
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {0.0f, 0.0f};
        handle->anchorMax = {1.0f, 1.0f};
        // Equal anchors leave no span along the axis, so the handle's length there comes from
        // sizeDelta alone; across the axis it stretches with its parent.
        handle->anchorMin[axis] = handle->anchorMax[axis] = fromHighEdge ? 1.0f - n : n;
    }
}

void Slider::drawExtras(Painter& painter, const RectTransform& rect, Color tint) const {
    if (fillRect || handleRect) {
        return;  // the scene's own fill and handle show the value
    }
    const Rect& r = rect.screenRect();
    if (r.empty()) {
        return;
    }
    const float n = normalizedValue();
    const float thickness = horizontal(direction) ? r.height : r.width;
    painter.fillRoundedRect(r, thickness * 0.5f, trackColor * tint);
    Rect filled = r;
    Vector2 knob = r.center();
    // Worked in screen pixels, y down. For a bar 200 wide at x 100 and a fraction of 0.25, left to
    // right fills 100 to 150 with the knob at 150, and right to left fills 250 to 300 with the
    // knob at 250.
    switch (direction) {
        case SliderDirection::LeftToRight:
            filled.width = r.width * n;
            knob.x = r.x + filled.width;
            break;
        case SliderDirection::RightToLeft:
            filled.width = r.width * n;
            filled.x = r.xMax() - filled.width;
            knob.x = filled.x;
            break;
        case SliderDirection::BottomToTop:
            filled.height = r.height * n;
            filled.y = r.yMax() - filled.height;
            knob.y = filled.y;
            break;
        case SliderDirection::TopToBottom:
            filled.height = r.height * n;
            knob.y = r.y + filled.height;
            break;
    }
    if (!filled.empty()) {
        painter.fillRoundedRect(filled, thickness * 0.5f, fillColor * tint);
    }
    painter.fillCircle(knob, thickness * 0.75f, handleColor * tint);
}

}  // namespace platform::ui
