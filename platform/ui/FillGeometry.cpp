/*
 * Builds the polygon that covers the filled share of a unit square. fillFan normalises the amount,
 * then returns either a four-corner rectangle for whole and banded fills or, through radialFan, a
 * pie around the centre.
 */
#include "platform/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// The point where a ray from the square's centre at `degrees` (counter-clockwise from +x)
// leaves the square.
Vector2 boundaryPoint(float degrees) {
    const float radians = degrees * kDeg2Rad;
    const Vector2 d{std::cos(radians), std::sin(radians)};
    // Scales the direction until its larger component is 0.5. At 45 degrees both are about 0.707,
    // so reach is about 0.707 and the point is the corner (1, 1).
    const float reach = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return {0.5f + d.x * reach, 0.5f + d.y * reach};
}

float startAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Right:
            return 0.0f;
        case FillOrigin::Top:
            return 90.0f;
        case FillOrigin::Left:
            return 180.0f;
        case FillOrigin::Bottom:
            break;
    }
    return 270.0f;
}

std::vector<Vector2> radialFan(FillOrigin origin, bool clockwise, float amount) {
    const float sweep = 360.0f * amount;
    const float start = startAngle(origin);
    const float sign = clockwise ? -1.0f : 1.0f;
    std::vector<Vector2> fan{{0.5f, 0.5f}, boundaryPoint(start)};
    // Sweeps start at an edge's middle, so the corners lie 45, 135, 225 and 315 degrees on;
    // between two of these points the boundary is a straight edge.
    for (float corner = 45.0f; corner < sweep; corner += 90.0f) {
        fan.push_back(boundaryPoint(start + sign * corner));
    }
    // A clockwise quarter from Top starts at (0.5, 1), passes the corner (1, 1) and ends here at
    // (1, 0.5).
    fan.push_back(boundaryPoint(start + sign * sweep));
    return fan;
}

}  // namespace

std::vector<Vector2> fillFan(FillMethod method, FillOrigin origin, bool clockwise, float amount) {
    if (method == FillMethod::None) {
        // Set before the checks below, so a zero or NaN amount cannot hide an unfilled image.
        amount = 1.0f;
    }
    // NaN is handled separately because std::clamp would pass it through.
    amount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) {
        return {};
    }
    float x0 = 0.0f;
    float x1 = 1.0f;
    float y0 = 0.0f;
    float y1 = 1.0f;
    switch (method) {
        case FillMethod::Horizontal:
            if (origin == FillOrigin::Right) {
                // An amount of 0.25 from the right covers x from 0.75 to 1. Any origin other than
                // Right grows from the left.
                x0 = 1.0f - amount;
            } else {
                x1 = amount;
            }
            break;
        case FillMethod::Vertical:
            if (origin == FillOrigin::Top) {
                y0 = 1.0f - amount;
            } else {
                y1 = amount;
            }
            break;
        case FillMethod::Radial360:
            return radialFan(origin, clockwise, amount);
        case FillMethod::None:
            break;
    }
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

}  // namespace platform::ui
