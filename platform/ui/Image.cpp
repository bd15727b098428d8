/*
 * Draws a sprite or plain colour as a triangle fan, cut by the fill amount and turned about the
 * pivot. The fan comes in unit coordinates with y up; draw() maps each point to screen pixels and
 * to the sprite's texture coordinates, then passes them all to the painter.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Painter.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

void Image::setFillAmount(float amount) {
    // Not-a-number is tested first because std::clamp would let it through.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    // The negated comparisons also reject not-a-number sizes.
    if (!(sprite.size.x > 0.0f) || !(sprite.size.y > 0.0f)) {
        return;
    }
    if (auto* rect = GetComponent<RectTransform>()) {
        rect->sizeDelta = sprite.size;
    }
}

void Image::draw(Painter& painter, const RectTransform& rect, Color tint) const {
    const Rect& r = rect.screenRect();
    const Color c = color * tint;
    if (r.empty() || c.a <= 0.0f) {
        return;
    }
    const std::vector<Vector2> fan = fillFan(fillMethod, fillOrigin, fillClockwise, fillAmount_);
    if (fan.empty()) {
        return;
    }

    // Turned by the object's own z rotation about the pivot, counter-clockwise on screen for
    // positive angles as in canvas space (y up).
    const Quaternion& q = rect.transform().localRotation();
    // An identity rotation has x, y and z all zero, so the Euler conversion is skipped and the
    // angle stays exactly 0.
    const bool turned = q.x != 0.0f || q.y != 0.0f || q.z != 0.0f;
    const float radians = turned ? rect.transform().localEulerAngles().z * kDeg2Rad : 0.0f;
    const float cosA = std::cos(radians);
    const float sinA = std::sin(radians);
    const Vector2 pivot = rect.screenPivot();

    std::vector<Vector2> points(fan.size());
    std::vector<Vector2> uvs(fan.size());
    for (std::size_t i = 0; i < fan.size(); ++i) {
        const Vector2 unit{fan[i].x, 1.0f - fan[i].y};  // y down from here on
        const Vector2 p{r.x + unit.x * r.width, r.y + unit.y * r.height};
        const Vector2 d = p - pivot;
        // With y down, the signs of the sine terms make positive angles turn counter-clockwise. At
        // 90 degrees a point 10 pixels right of the pivot, d = (10, 0), lands at (0, -10) from it,
        // which is above. Texture coordinates use the unturned point, so the picture turns with
        // the shape.
        points[i] = {pivot.x + d.x * cosA + d.y * sinA, pivot.y - d.x * sinA + d.y * cosA};
        uvs[i] = sprite.uvMin + (sprite.uvMax - sprite.uvMin) * unit;
    }
    painter.fan(points.data(), uvs.data(), static_cast<int>(points.size()), sprite.resolve(), c);
}

}  // namespace platform::ui
