/*
 * Holds the ordered zone list and answers for it by index, while the per-frame press handling
 * belongs to TouchControlSystem, which this component joins in OnEnable and leaves in OnDisable.
 * The methods that take an index pass it through validIndex first, so a bad one is logged and then
 * ignored or answered with nullptr or an empty rectangle.
 */
#include "platform/kits/TouchController.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/kits/TouchControlSystem.h"

namespace platform {

int TouchController::addZone(TouchZone zone) {
    zones_.push_back(std::move(zone));
    // A disabled controller only stores the zone here; an enabled one has already joined the
    // system, so the new zone must be declared separately.
    if (isActiveAndEnabled()) {
        TouchControlSystem::install(world()).declare(zones_.back());
    }
    return static_cast<int>(zones_.size()) - 1;
}

bool TouchController::validIndex(int index, std::string_view caller) const {
    if (index >= 0 && index < zoneCount()) {
        return true;
    }
    // The caller's name goes into the message because several methods share this check.
    Log::Error("TouchController " + std::string(caller) + ": there is no touch zone " +
               std::to_string(index) + " (" + std::to_string(zoneCount()) + " zones)");
    return false;
}

TouchZone* TouchController::zone(int index) {
    return validIndex(index, "zone") ? &zones_[static_cast<std::size_t>(index)] : nullptr;
}

const TouchZone* TouchController::zone(int index) const {
    return validIndex(index, "zone") ? &zones_[static_cast<std::size_t>(index)] : nullptr;
}

int TouchController::findZone(std::string_view name) const {
    for (std::size_t i = 0; i < zones_.size(); ++i) {
        if (zones_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    // A miss is not logged, but passing the -1 on to an index method is.
    return -1;
}

void TouchController::setHidden(int index, bool hide) {
    if (validIndex(index, "setHidden")) {
        zones_[static_cast<std::size_t>(index)].hide = hide;
    }
}

void TouchController::setButtonEnabled(int index, bool enabled) {
    if (validIndex(index, "setButtonEnabled")) {
        zones_[static_cast<std::size_t>(index)].enableButton = enabled;
    }
}

TouchRect TouchController::screenRect(int index) const {
    if (!validIndex(index, "screenRect")) {
        return {};
    }
    // Zone rectangles are stored in reference pixels, so the conversion runs on each call and
    // follows the world's current screen.
    return TouchControlSystem::toScreen(zones_[static_cast<std::size_t>(index)].rect, world());
}

void TouchController::OnEnable() {
    TouchControlSystem::install(world()).add(*this);
}

void TouchController::OnDisable() {
    // Looks the system up instead of installing it, so leaving never creates one.
    if (auto* system = world().services().find<TouchControlSystem>()) {
        system->remove(*this);
    }
}

}  // namespace platform
