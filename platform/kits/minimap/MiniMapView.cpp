/*
 * Draws the map in two layers: the ground picture, then the icons over it. The draw method builds
 * one MapProjection from the view camera and hands it to both layers, which keeps icons aligned
 * with the ground beneath them. The outline stays fixed on screen while panning, turning and
 * zooming happen in the texture coordinates. Icons come from the world's MiniMapIcons registry,
 * and placeIcon decides whether each is drawn in place, pulled to the rim or skipped.
 */
#include "platform/kits/minimap/MiniMapView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kits/minimap/MiniMapBackdrop.h"
#include "platform/kits/minimap/MiniMapIcon.h"
#include "platform/render/Camera.h"
#include "platform/ui/Painter.h"
#include "platform/ui/RectTransform.h"

namespace platform::minimap {
namespace {

constexpr int kRimPoints = 48;
constexpr float kTwoPi = 6.2831853f;
constexpr float kDegrees = 3.14159265f / 180.0f;

// Where an icon at screen offset `offset` is drawn, or false when it stays off the view.
bool placeIcon(Vector2& offset, const ui::Rect& r, bool round, float margin, bool keepOnEdge) {
    // The margin is half the icon's size, so an icon at the limit still fits wholly inside the
    // view.
    const Vector2 half{r.width * 0.5f - margin, r.height * 0.5f - margin};
    if (round) {
        const float radius = std::min(half.x, half.y);
        const float length = glm::length(offset);
        if (length <= radius) {
            return true;
        }
        // A zero length gets this far only when the icon is larger than the view and the radius is
        // negative; leaving here avoids dividing by zero below.
        if (!keepOnEdge || length <= 0.0f) {
            return false;
        }
        // Shortens the offset without changing its direction. In a 200-pixel disc with margin 10
        // the radius is 90, so (120, 160), of length 200, becomes (54, 72).
        offset *= radius / length;
        return true;
    }
    if (std::abs(offset.x) <= half.x && std::abs(offset.y) <= half.y) {
        return true;
    }
    if (!keepOnEdge) {
        return false;
    }
    // Each axis is clamped on its own, so the icon stays on the rectangle's border but its
    // direction from the middle can change: with limits of 90, (120, 160) becomes (90, 90).
    offset = glm::clamp(offset, -half, half);
    return true;
}

// The ground heading of a transform (yaw, degrees): where its forward axis points, or its up
// axis when it looks straight up or down (a camera or a marker laid flat over the map).
float headingOf(const Transform& t) {
    Vector3 axis = t.forward();
    // Compares the squared horizontal length. Near zero, atan2 would return a meaningless yaw, as
    // for a camera looking straight down.
    if (axis.x * axis.x + axis.z * axis.z < 1e-6f) {
        axis = t.up();
    }
    // With x first, 0 degrees is +z and 90 is +x, the same sense as MapProjection::headingUp.
    return std::atan2(axis.x, axis.z) / kDegrees;
}

}  // namespace

MapProjection MiniMapView::projection(float pixelHeight) const {
    MapProjection p;
    const Camera* camera = view.get();
    if (!camera) {
        // Without a camera the default projection applies: centred on the origin, +z up, one metre
        // per pixel.
        return p;
    }
    const Vector3 at = camera->transform().position();
    p.centre = {at.x, at.z};
    p.headingUp = rotate ? headingOf(camera->transform()) - headingOffset : 0.0f;
    // Orthographic size is half the ground height shown, hence the doubling: size 50 over 200
    // pixels gives 0.5 metres per pixel.
    p.metresPerPixel = 2.0f * camera->orthographicSize / std::max(pixelHeight, 1.0f);
    return p;
}

void MiniMapView::draw(ui::Painter& painter, const ui::RectTransform& rect, Color tint) const {
    const ui::Rect& r = rect.screenRect();
    if (r.width <= 0.0f || r.height <= 0.0f) {
        return;
    }
    // A disc's diameter is the shorter side, so that is the length the camera's ground height must
    // span.
    const MapProjection p = projection(round ? std::min(r.width, r.height) : r.height);
    drawGround(painter, r, p, tint);
    drawIcons(painter, r, p, rect.scaleFactor(), tint);
}

void MiniMapView::drawGround(ui::Painter& painter, const ui::Rect& r, const MapProjection& p,
                             Color tint) const {
    const MiniMapBackdrop* picture = backdrop.get();
    const std::uint32_t texture = picture ? picture->textureName() : 0u;
    const GroundRect area = picture ? picture->area : GroundRect{};
    const Vector2 middle{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    std::vector<Vector2> points;
    if (round) {
        const float radius = std::min(r.width, r.height) * 0.5f;
        for (int i = 0; i < kRimPoints; ++i) {
            const float a = kTwoPi * static_cast<float>(i) / kRimPoints;
            points.push_back(middle + radius * Vector2(std::cos(a), std::sin(a)));
        }
    } else {
        points = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.y + r.height}, {r.x, r.y + r.height}};
    }
    std::vector<Vector2> uvs;
    uvs.reserve(points.size());
    for (const Vector2& point : points) {
        // The mapping from screen to ground to texture is linear, so finding it at the outline's
        // points is enough; interpolation gives the right picture inside.
        uvs.push_back(area.uvOf(p.toGround(point - middle)));
    }
    const Color shade = texture ? colors::white * tint : groundColor * tint;
    painter.fan(points.data(), uvs.data(), static_cast<int>(points.size()), texture, shade);
    // Stroked after the fan so the border covers the edge of the 48-sided disc.
    if (round) {
        painter.strokeCircle(middle, std::min(r.width, r.height) * 0.5f, rimColor * tint, 3.0f);
    }
}

void MiniMapView::drawIcons(ui::Painter& painter, const ui::Rect& r, const MapProjection& p,
                            float scale, Color tint) const {
    const MiniMapIcons* registry = world().services().find<MiniMapIcons>();
    if (!registry) {
        return;
    }
    std::vector<const MiniMapIcon*> shown;
    for (const Ref<MiniMapIcon>& ref : registry->icons()) {
        const MiniMapIcon* icon = ref.get();
        if (icon && icon->isActiveAndEnabled() && !icon->hidden()) {
            shown.push_back(icon);
        }
    }
    // Icons with equal order keep the sequence in which they were enabled, so overlapping ones
    // don't swap from frame to frame.
    std::stable_sort(shown.begin(), shown.end(), [](const MiniMapIcon* a, const MiniMapIcon* b) {
        return a->order < b->order;
    });
    const Vector2 middle{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    for (const MiniMapIcon* icon : shown) {
        const Vector3 at = icon->transform().position();
        // Icon sizes are in reference pixels; the scale factor turns them into screen pixels.
        const float size = icon->size * scale;
        Vector2 offset = p.toScreen({at.x, at.z});
        // May move the offset to the rim, so the centre is worked out only afterwards.
        if (!placeIcon(offset, r, round, size * 0.5f, icon->keepOnEdge)) {
            continue;
        }
        const Vector2 centre = middle + offset;
        const Color fill = icon->color * tint;
        switch (icon->shape) {
            case IconShape::Dot:
                painter.fillCircle(centre, size * 0.5f, fill);
                break;
            case IconShape::Square:
                painter.fillRect({centre.x - size * 0.5f, centre.y - size * 0.5f, size, size},
                                 fill);
                break;
            case IconShape::Ring:
                painter.fillCircle(centre, size * 0.5f, fill);
                painter.strokeCircle(centre, size * 0.5f, colors::white * tint, 2.0f);
                break;
            case IconShape::Arrow: {
                // The angle is relative to the map's up heading: an object facing 90 on a map with
                // 90 up gets 0 and points to the top.
                const float a = (headingOf(icon->transform()) - p.headingUp) * kDegrees;
                // Screen y runs downward, so angle 0 gives (0, -1); side is then (1, 0), the
                // arrow's right.
                const Vector2 ahead{std::sin(a), -std::cos(a)};
                const Vector2 side{-ahead.y, ahead.x};
                // Runs tip, right corner, tail notch, left corner. Starting at the tip lets a fan
                // split this concave shape along its axis without filling the notch.
                const std::array<Vector2, 4> arrow = {
                    centre + ahead * size * 0.6f,
                    centre - ahead * size * 0.45f + side * size * 0.45f,
                    centre - ahead * size * 0.2f,
                    centre - ahead * size * 0.45f - side * size * 0.45f};
                // The arrow is drawn with texture 0, so its coordinates are all left at zero.
                const std::array<Vector2, 4> uv{};
                painter.fan(arrow.data(), uv.data(), 4, 0u, fill);
                break;
            }
        }
    }
}

}  // namespace platform::minimap
