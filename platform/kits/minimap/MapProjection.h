#pragma once

#include "platform/math/Math.h"

namespace platform::minimap {

/// How a map view lays the ground out on screen: the ground point under the view's centre,
/// the heading that points up on screen (degrees, positive turns +z toward +x, as yaw does)
/// and the metres one screen pixel covers.
struct MapProjection {
    Vector2 centre{0.0f};    ///< ground (x, z) under the middle of the view
    float headingUp = 0.0f;  ///< yaw of the ground direction drawn toward the screen's top
    float metresPerPixel = 1.0f;

    /// Screen offset (pixels, x right, y down) from the view's middle of the ground point.
    Vector2 toScreen(Vector2 ground) const;
    /// The ground point (x, z) at a screen offset (pixels, x right, y down).
    Vector2 toGround(Vector2 screenOffset) const;
};

/// The rectangle of ground a backdrop picture covers, and where a point falls in it as a
/// texture coordinate (u from west to east, v from north at 0 to south at 1).
struct GroundRect {
    Vector2 min{0.0f};  ///< smallest (x, z)
    Vector2 max{1.0f};  ///< largest (x, z)

    /// The texture coordinate of the ground point (x, z); outside the rectangle it lies
    /// outside [0, 1].
    Vector2 uvOf(Vector2 ground) const;
};

}  // namespace platform::minimap
