#include "platform/kits/TouchControlDrawing.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/kits/TouchControlSystem.h"
#include "platform/ui/Painter.h"

namespace platform {
namespace {

// Light enough to read the city through, bright enough to find with a thumb.
constexpr Color kPlate{0.08f, 0.09f, 0.11f, 0.35f};
constexpr Color kPlateHeld{0.85f, 0.88f, 0.95f, 0.45f};
constexpr Color kEdge{1.0f, 1.0f, 1.0f, 0.55f};
constexpr Color kLabel{1.0f, 1.0f, 1.0f, 0.9f};

ui::Rect onScreen(const TouchZone& zone, World& world) {
    const TouchRect r = TouchControlSystem::toScreen(zone.rect, world);
    return {r.x, r.y, r.width, r.height};
}

void drawButton(const TouchZone& zone, const ui::Rect& rect, ui::Painter& painter) {
    // The shorter side sets the rounding: a 200 by 80 button gets a radius of 24.
    const float radius = std::min(rect.width, rect.height) * 0.3f;
    painter.fillRoundedRect(rect, radius, zone.pressed() ? kPlateHeld : kPlate);
    painter.strokeRoundedRect(rect, radius, kEdge, 2.0f);
    const std::string& label = zone.label.empty() ? zone.name : zone.label;
    // Text follows the button's height within limits: a height of 60 gives 18, 30 gives 12 instead
    // of 9, and 120 gives 28 instead of 36.
    painter.text(rect, label, std::clamp(rect.height * 0.3f, 12.0f, 28.0f), kLabel,
                 ui::TextAnchor::MiddleCenter, false);
}

void drawJoystick(const TouchZone& zone, const ui::Rect& rect, World& world, ui::Painter& painter) {
    const float radius = zone.stickRadius * TouchControlSystem::uniformScale(world);
    // At rest the ring sits in the zone's middle; held, where the finger came down.
    Vector2 centre = rect.center();
    if (zone.heldByPointer()) {
        const ScreenPoint down = zone.stickCentre();
        centre = {down.x, down.y};
    }
    painter.fillCircle(centre, radius, kPlate);
    painter.strokeCircle(centre, radius, kEdge, 2.0f);
    // The stick reads up as positive; the screen counts y downward.
    const StickValue stick = zone.stick();
    const Vector2 knob{centre.x + stick.x * radius, centre.y - stick.y * radius};
    painter.fillCircle(knob, radius * 0.4f, zone.pressed() ? kPlateHeld : kEdge);
}

}  // namespace

void drawTouchControls(World& world, ui::Painter& painter) {
    const auto* system = world.services().find<TouchControlSystem>();
    if (!system) {
        return;
    }
    for (const TouchZone* zone : system->zones()) {
        if (zone->hide || !zone->drawn) {
            continue;
        }
        const ui::Rect rect = onScreen(*zone, world);
        if (zone->kind == TouchZoneKind::Joystick) {
            drawJoystick(*zone, rect, world, painter);
        } else {
            drawButton(*zone, rect, painter);
        }
    }
}

}  // namespace platform
