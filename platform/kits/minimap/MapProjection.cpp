/*
 * Converts between ground points (x, z) and screen offsets for a map view, and from ground points
 * to texture coordinates. Both projection directions share the basis from axes, so they stay exact
 * inverses of each other.
 */
#include "platform/kits/minimap/MapProjection.h"

#include <cmath>

namespace platform::minimap {
namespace {

// The ground directions drawn toward the screen's top and right for a heading.
void axes(float headingUp, Vector2& up, Vector2& right) {
    // Heading 0 gives up (0, 1) and right (1, 0); heading 90 gives up (1, 0) and right (0, -1).
    const float radians = headingUp * 3.14159265f / 180.0f;
    up = {std::sin(radians), std::cos(radians)};
    right = {std::cos(radians), -std::sin(radians)};
}

}  // namespace

Vector2 MapProjection::toScreen(Vector2 ground) const {
    Vector2 up, right;
    axes(headingUp, up, right);
    const Vector2 offset = ground - centre;
    // The up part is negated because screen y grows downward. With centre (10, 20), heading 0 and
    // 2 metres per pixel, ground (14, 26) lands at (2, -3).
    return {glm::dot(offset, right) / metresPerPixel, -glm::dot(offset, up) / metresPerPixel};
}

Vector2 MapProjection::toGround(Vector2 screenOffset) const {
    Vector2 up, right;
    axes(headingUp, up, right);
    return centre + (right * screenOffset.x - up * screenOffset.y) * metresPerPixel;
}

Vector2 GroundRect::uvOf(Vector2 ground) const {
    const Vector2 size = max - min;
    // v is measured down from max.y, so the largest z is the picture's top row. Both sides of the
    // rectangle must be non-zero.
    return {(ground.x - min.x) / size.x, (max.y - ground.y) / size.y};
}

}  // namespace platform::minimap
