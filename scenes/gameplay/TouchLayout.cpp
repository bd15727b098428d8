#include "scenes/gameplay/TouchLayout.h"

#include <string>

#include "platform/kits/TouchController.h"

namespace scenes {
namespace {

platform::TouchZone button(std::string name, std::string label, platform::TouchRect rect,
                           bool shown) {
    platform::TouchZone zone;
    zone.name = std::move(name);
    zone.label = std::move(label);
    zone.rect = rect;
    // Both flags follow `shown`, so a button starts either visible and enabled or hidden and
    // disabled.
    zone.hide = !shown;
    zone.enableButton = shown;
    return zone;
}

platform::TouchZone stick(std::string name, platform::TouchRect rect, std::string horizontal,
                          std::string vertical, float radius) {
    platform::TouchZone zone;
    zone.kind = platform::TouchZoneKind::Joystick;
    zone.name = std::move(name);
    zone.rect = rect;
    zone.horizontalAxis = std::move(horizontal);
    zone.verticalAxis = std::move(vertical);
    zone.stickRadius = radius;
    return zone;
}

}  // namespace

void addGameplayTouchZones(platform::TouchController& controller) {
    // Reference pixels on the 1280 × 720 layout, from the top-left; each zone keeps to its
    // corner on other screen shapes. Thumbs rest bottom-left (moving) and bottom-right
    // (fighting and shooting); looking takes the middle. The HUD's bars, mini-map and store
    // buttons hold the left edge down to y 446 and its plates the right edge down to y 244,
    // so the zones start below them.
    controller.addZone(button("Fire1", "FIRE", {1080, 430, 160, 160}, false));
    controller.addZone(button("switchGun", "NEXT", {1140, 346, 110, 76}, false));
    controller.addZone(button("SwichControlShoot", "GUN", {1140, 262, 110, 76}, false));
    controller.addZone(stick("Move", {30, 470, 300, 230}, "Horizontal", "Vertical", 90));
    controller.addZone(button("Jump", "JUMP", {940, 600, 120, 100}, true));
    controller.addZone(button("punch", "PUNCH", {1100, 450, 150, 120}, true));
    controller.addZone(button("kick", "KICK", {950, 470, 130, 110}, true));
    controller.addZone(button("Run", "RUN", {180, 372, 120, 86}, true));
    controller.addZone(button("SwichControlFight", "FISTS", {1140, 262, 110, 76}, false));
    platform::TouchZone look = stick("Look", {360, 60, 560, 600}, "Mouse X", "Mouse Y", 160);
    look.drawn = false;  // the whole middle of the screen: drawing it would hide the view
    controller.addZone(std::move(look));
}

}  // namespace scenes
