#include "platform/kits/TouchControlSystem.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/TouchController.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {

// (x, y) shortened to length 1 when longer, as a stick cannot be pushed past its rim.
StickValue clampToUnit(float x, float y) {
    const float length = std::hypot(x, y);
    // Also catches (0, 0), so the division below never sees a zero length. A longer vector keeps
    // its direction: (3, 4) has length 5 and becomes (0.6, 0.8).
    if (length <= 1.0f) {
        return {x, y};
    }
    return {x / length, y / length};
}

float furthest(float a, float b) {
    // Compares magnitudes but returns the signed value: 0.3 and -0.8 give -0.8. On a tie the first
    // argument stays.
    return std::abs(b) > std::abs(a) ? b : a;
}

}  // namespace

// Set-up -------------------------------------------------------------------------------------

TouchControlSystem& TouchControlSystem::install(World& world) {
    // A second call returns the existing system before reaching addHook, so the world gets one
    // hook and update runs once a frame.
    if (auto* found = world.services().find<TouchControlSystem>()) {
        return *found;
    }
    auto& system = world.services().emplace<TouchControlSystem>(world);
    world.addHook(FramePhase::Input, [&world] {
        // Looks the system up again each frame instead of capturing it, so the hook does nothing
        // once the service is gone.
        if (auto* current = world.services().find<TouchControlSystem>()) {
            current->update();
        }
    });
    return system;
}

ScreenPoint TouchControlSystem::scale(World& world) {
    const Screen* screen = world.services().find<Screen>();
    // A screen without a positive size counts as no screen; a zero factor would shrink every zone
    // to nothing.
    if (screen == nullptr || screen->width <= 0 || screen->height <= 0) {
        return {1.0f, 1.0f};
    }
    // The two factors are independent, so zones stretch with the screen's shape: 1920 × 1080 gives
    // (1.5, 1.5), while 2560 × 720 gives (2, 1).
    return {static_cast<float>(screen->width) / kReferenceWidth,
            static_cast<float>(screen->height) / kReferenceHeight};
}

float TouchControlSystem::uniformScale(World& world) {
    const ScreenPoint factor = scale(world);
    return std::sqrt(factor.x * factor.y);
}

namespace {

// One axis of a zone on the screen: its start and extent.
struct Span {
    float start;
    float extent;
};

Span placeSpan(float start, float extent, float reference, float factor, float uniform) {
    const float middle = reference * 0.5f;
    if (start < middle && start + extent > middle) {
        return {start * factor, extent * factor};
    }
    if (start + extent * 0.5f < middle) {
        return {start * uniform, extent * uniform};
    }
    const float screen = reference * factor;
    return {screen - (reference - start) * uniform, extent * uniform};
}

}  // namespace

TouchRect TouchControlSystem::toScreen(const TouchRect& rect, World& world) {
    const ScreenPoint factor = scale(world);
    const float uniform = uniformScale(world);
    const Span x = placeSpan(rect.x, rect.width, kReferenceWidth, factor.x, uniform);
    const Span y = placeSpan(rect.y, rect.height, kReferenceHeight, factor.y, uniform);
    return {x.start, y.start, x.extent, y.extent};
}

void TouchControlSystem::add(TouchController& controller) {
    if (std::find(controllers_.begin(), controllers_.end(), &controller) == controllers_.end()) {
        controllers_.emplace_back(controller);
    }
    if (Input* input = world_.services().find<Input>()) {
        input->setControlRouter(this);
    }
    for (const TouchZone& zone : controller.zones_) {
        declare(zone);
    }
}

// Game code may read a control in the same frame its controller is switched on, before the
// next input pass publishes it; known names read as released instead of being logged unknown.
void TouchControlSystem::declare(const TouchZone& zone) {
    Input* input = world_.services().find<Input>();
    if (input == nullptr) {
        return;
    }
    if (!input->hasControlButton(zone.name)) {
        input->setControlButton(zone.name, false);
    }
    if (zone.kind != TouchZoneKind::Joystick) {
        return;
    }
    for (const std::string& axis : {zone.horizontalAxis, zone.verticalAxis}) {
        if (!axis.empty() && !input->hasControlAxis(axis)) {
            input->setControlAxis(axis, 0.0f);
        }
    }
}

void TouchControlSystem::remove(TouchController& controller) {
    // Runs before the router check at the end, which relies on the list being empty once the last
    // controller has left. References to destroyed controllers go too, as they would keep the list
    // from looking empty.
    std::erase_if(controllers_, [&](const Ref<TouchController>& ref) {
        return !ref || ref.get() == &controller;
    });
    Input* input = world_.services().find<Input>();
    // Later passes no longer see these zones, so publish would never write their release; the
    // controls are put back to rest here. If another enabled controller has a zone of the same
    // name, the next publish writes that zone's state again.
    for (TouchZone& zone : controller.zones_) {
        letGo(zone);
        if (input != nullptr) {
            input->setControlButton(zone.name, false);
            if (zone.kind == TouchZoneKind::Joystick) {
                input->setControlStick(zone.name, 0.0f, 0.0f);
                for (const std::string& axis : {zone.horizontalAxis, zone.verticalAxis}) {
                    if (!axis.empty()) {
                        input->setControlAxis(axis, 0.0f);
                    }
                }
            }
        }
    }
    // Gives up the router role only if this system still has it, so a router set by someone else
    // stays.
    if (input != nullptr && controllers_.empty() && input->controlRouter() == this) {
        input->setControlRouter(nullptr);
    }
}

std::vector<const TouchZone*> TouchControlSystem::zones() const {
    std::vector<const TouchZone*> zones;
    for (const Ref<TouchController>& controller : controllers_) {
        // Being const, this skips dead references rather than erasing them as liveZones does.
        if (controller && controller->isActiveAndEnabled()) {
            for (const TouchZone& zone : controller->zones_) {
                zones.push_back(&zone);
            }
        }
    }
    return zones;
}

std::vector<TouchZone*> TouchControlSystem::liveZones() {
    // Dead references go first, because the loop below dereferences each one without a test.
    std::erase_if(controllers_, [](const Ref<TouchController>& ref) { return !ref; });
    std::vector<TouchZone*> zones;
    for (const Ref<TouchController>& controller : controllers_) {
        if (!controller->isActiveAndEnabled()) {
            continue;
        }
        for (TouchZone& zone : controller->zones_) {
            zones.push_back(&zone);
        }
    }
    return zones;
}

// The frame pass ---------------------------------------------------------------------------

void TouchControlSystem::update() {
    Input* input = world_.services().find<Input>();
    if (input == nullptr) {
        if (!loggedNoInput_) {
            loggedNoInput_ = true;
            Log::Error("TouchControlSystem: the world has no Input; touch zones stay idle");
        }
        return;
    }
    // Only a warning, because the pass can go on: scale falls back to factors of 1.
    if (world_.services().find<Screen>() == nullptr && !loggedNoScreen_) {
        loggedNoScreen_ = true;
        Log::Warning(
            "TouchControlSystem: the world has no Screen; touch zones keep their "
            "1280x720 reference size");
    }
    const std::vector<TouchZone*> zones = liveZones();
    // Covers an Input that did not exist yet when add ran, and takes the role back if another
    // router was set meanwhile.
    if (!controllers_.empty() && input->controlRouter() != this) {
        input->setControlRouter(this);
    }
    // Done before touches are read, so a finger on a zone that was just hidden no longer counts as
    // its holder. That finger cannot take the zone again if it is shown later, since only a new
    // press reaches zoneAt. Scripted holds end here too.
    for (TouchZone* zone : zones) {
        if (zone->hide && zone->pressed()) {
            letGo(*zone);
        }
    }
    followTouches(*input, zones);
    followMouse(*input, zones);
    publish(zones);
}

// The zone a new finger at `point` lands on: the last shown zone containing it, or none when
// that zone already has a finger (a second finger on a held control does nothing).
TouchZone* TouchControlSystem::zoneAt(ScreenPoint point, const std::vector<TouchZone*>& zones,
                                      World& world) {
    // Walks backwards because later zones are drawn on top of earlier ones.
    for (auto it = zones.rbegin(); it != zones.rend(); ++it) {
        TouchZone& zone = **it;
        if (zone.hide || !toScreen(zone.rect, world).contains(point)) {
            continue;
        }
        // The search ends at the topmost shown zone even when it is taken, so a second finger does
        // not fall through to a zone underneath. Only a finger or the mouse makes a zone taken;
        // one held by a script can still be pressed.
        return zone.finger_ == TouchZone::kNoFinger ? &zone : nullptr;
    }
    return nullptr;
}

// Matches each touch to the zone holding its finger id, so a finger keeps its zone wherever it
// slides. A touch that began outside every zone stays without one until it ends, even if it moves
// over a zone later.
void TouchControlSystem::followTouches(Input& input, const std::vector<TouchZone*>& zones) {
    std::vector<int> present;
    const auto holding = [&zones](int finger) -> TouchZone* {
        for (TouchZone* zone : zones) {
            if (zone->finger_ == finger) {
                return zone;
            }
        }
        return nullptr;
    };
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch touch = input.GetTouch(i);
        // Every reported finger is noted, whatever its phase, for the check for vanished fingers
        // after the loop.
        present.push_back(touch.fingerId);
        // Touches read from the bottom-left; zones are laid out from the top-left.
        const ScreenPoint point{touch.position.x,
                                static_cast<float>(input.screenHeight() - 1) - touch.position.y};
        // Looked up by finger id, not by position, since a dragged finger may be far outside the
        // zone's rectangle.
        TouchZone* holder = holding(touch.fingerId);
        switch (touch.phase) {
            case TouchPhase::Began:
                if (holder == nullptr) {
                    if (TouchZone* target = zoneAt(point, zones, world_)) {
                        press(*target, touch.fingerId, point);
                    }
                }
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (holder != nullptr) {
                    drag(*holder, point);
                }
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (holder != nullptr) {
                    releaseFinger(*holder);
                }
                break;
        }
    }
    // A finger that left without an end (its touch was dropped) lets go all the same.
    for (TouchZone* zone : zones) {
        const int finger = zone->finger_;
        // The mouse's id is left out because it is not among the touches read above; without this
        // test a zone held by the mouse would be released on every frame.
        if (finger != TouchZone::kNoFinger && finger != kMouseFinger &&
            std::find(present.begin(), present.end(), finger) == present.end()) {
            releaseFinger(*zone);
        }
    }
}

void TouchControlSystem::followMouse(Input& input, const std::vector<TouchZone*>& zones) {
    // The press stays captured through its release frame, so "Fire1" sees neither edge.
    if (releaseCaptureNextFrame_) {
        // The capture lasts one pass longer than the press: if the button goes up in frame 10, the
        // flag is set in frame 10 and the capture ends here in frame 11. This comes before the
        // new-press check, so a press in frame 11 can capture afresh.
        releaseCaptureNextFrame_ = false;
        mouseCaptured_ = false;
        input.setPointerCaptured(false);
    }
    TouchZone* holder = nullptr;
    for (TouchZone* zone : zones) {
        if (zone->finger_ == kMouseFinger) {
            holder = zone;
        }
    }
    const ScreenPoint point = input.pointerTopLeft();
    const bool held = input.GetMouseButton(0);
    if (holder != nullptr) {
        if (held) {
            drag(*holder, point);
        } else {
            releaseFinger(*holder);
        }
    } else if (input.GetMouseButtonDown(0) && input.touchCount() == 0) {
        // On touch screens the pointer follows the first finger; only a real mouse counts.
        if (TouchZone* target = zoneAt(point, zones, world_)) {
            press(*target, kMouseFinger, point);
            mouseCaptured_ = true;
            input.setPointerCaptured(true);
        }
    }
    // Tests the capture rather than the holder, because hiding or removing the zone during the
    // press clears the holder. The capture then still lasts until the button goes up.
    if (mouseCaptured_ && !held) {
        releaseCaptureNextFrame_ = true;
    }
}

void TouchControlSystem::publish(const std::vector<TouchZone*>& zones) {
    Input* input = world_.services().find<Input>();
    if (input == nullptr) {
        return;
    }
    // Several zones may share a name: a button is held while any of them reports it, and a
    // stick or axis takes the deflection furthest from the centre.
    std::map<std::string, bool, std::less<>> buttons;
    // Everything is combined first and written once per name; writing zone by zone would let an
    // idle zone overwrite a held one that shares its name.
    std::map<std::string, StickValue, std::less<>> sticks;
    std::map<std::string, float, std::less<>> axes;
    for (const TouchZone* zone : zones) {
        // The lookup creates an entry that starts false, so idle and hidden zones are written too
        // and a released button really goes up in Input.
        bool& button = buttons[zone->name];
        button = button || zone->reportsButton();
        if (zone->kind != TouchZoneKind::Joystick) {
            continue;
        }
        // A hidden joystick counts as centred but still gets its entries, so its stick and axes
        // are written as zero instead of keeping old values.
        const StickValue stick = zone->hide ? StickValue{} : zone->stick_;
        StickValue& named = sticks[zone->name];
        // A named stick takes both parts from one zone, while axes are combined one by one. With
        // (0.6, 0) and (0, -0.9) under the same names, the stick becomes (0, -0.9) but the axes
        // become 0.6 and -0.9. On a tie the earlier zone stays.
        if (std::hypot(stick.x, stick.y) > std::hypot(named.x, named.y)) {
            named = stick;
        }
        if (!zone->horizontalAxis.empty()) {
            float& axis = axes[zone->horizontalAxis];
            axis = furthest(axis, stick.x);
        }
        if (!zone->verticalAxis.empty()) {
            float& axis = axes[zone->verticalAxis];
            axis = furthest(axis, stick.y);
        }
    }
    for (const auto& [name, down] : buttons) {
        input->setControlButton(name, down);
    }
    for (const auto& [name, stick] : sticks) {
        input->setControlStick(name, stick.x, stick.y);
    }
    for (const auto& [name, value] : axes) {
        input->setControlAxis(name, value);
    }
}

// One zone -----------------------------------------------------------------------------------

void TouchControlSystem::press(TouchZone& zone, int finger, ScreenPoint point) {
    // The stick's centre is where the finger lands, not the middle of the zone, so a press starts
    // with no deflection. A scripted deflection is covered, not lost: scriptStick_ stays for
    // releaseFinger to restore.
    zone.finger_ = finger;
    zone.centre_ = point;
    zone.stick_ = {};
}

void TouchControlSystem::drag(TouchZone& zone, ScreenPoint point) {
    if (zone.kind != TouchZoneKind::Joystick) {
        return;
    }
    const float radius = std::max(zone.stickRadius * uniformScale(world_), 1.0f);
    // Screen y grows downward; a stick reads positive when pushed up.
    zone.stick_ =
        clampToUnit((point.x - zone.centre_.x) / radius, (zone.centre_.y - point.y) / radius);
}

void TouchControlSystem::releaseFinger(TouchZone& zone) {
    zone.finger_ = TouchZone::kNoFinger;
    // If a script still holds the stick, its deflection takes over again; otherwise the stick
    // returns to the centre.
    zone.stick_ = zone.scriptedStick_ ? zone.scriptStick_ : StickValue{};
}

void TouchControlSystem::letGo(TouchZone& zone) {
    // The script marks must be cleared before releaseFinger, which would otherwise put the
    // scripted deflection back into stick_.
    zone.scriptedButton_ = false;
    zone.scriptedStick_ = false;
    zone.scriptStick_ = {};
    releaseFinger(zone);
}

// Scripted presses ---------------------------------------------------------------------------

void TouchControlSystem::routeControlButton(std::string_view name, bool down) {
    const std::vector<TouchZone*> zones = liveZones();
    const std::string quoted = "\"" + std::string(name) + "\"";
    if (!down) {
        // Clears every zone of that name, hidden ones included, since a release does not know
        // which zone the press chose. A finger on the zone keeps it held.
        for (TouchZone* zone : zones) {
            if (zone->name == name) {
                zone->scriptedButton_ = false;
            }
        }
        publish(zones);
        return;
    }
    TouchZone* target = nullptr;
    bool hidden = false;
    for (TouchZone* zone : zones) {
        if (zone->name == name) {
            // The first shown zone in list order takes the press; a hidden namesake is only
            // remembered, to word the warning.
            if (!zone->hide) {
                target = zone;
                break;
            }
            hidden = true;
        }
    }
    if (target == nullptr) {
        Log::Warning(hidden ? "touch " + quoted +
                                  ": the touch zone is hidden, so the press is ignored as a "
                                  "finger's would be"
                            : "touch " + quoted + ": no touch zone has that name; ignored");
        return;
    }
    // Not a refusal: the zone is still marked as pressed, but reportsButton stays false while the
    // button is off.
    if (!target->enableButton) {
        Log::Info("touch " + quoted +
                  ": the zone's button is switched off, so the press reports no button");
    }
    target->scriptedButton_ = true;
    publish(zones);
}

void TouchControlSystem::routeControlStick(std::string_view name, float x, float y) {
    const std::vector<TouchZone*> zones = liveZones();
    const std::string quoted = "\"" + std::string(name) + "\"";
    // An exact (0, 0) is the script's release, not a deflection to the centre.
    if (x == 0.0f && y == 0.0f) {
        for (TouchZone* zone : zones) {
            if (zone->name == name && zone->scriptedStick_) {
                zone->scriptedStick_ = false;
                zone->scriptStick_ = {};
                // While a finger holds the zone, stick_ belongs to the finger and is left alone.
                if (zone->finger_ == TouchZone::kNoFinger) {
                    zone->stick_ = {};
                }
            }
        }
        publish(zones);
        return;
    }
    TouchZone* target = nullptr;
    bool hidden = false;
    bool button = false;
    for (TouchZone* zone : zones) {
        if (zone->name != name) {
            continue;
        }
        // The search goes on past buttons and hidden joysticks, as a shown joystick of the same
        // name may follow. The two flags only choose the warning, with hidden taking precedence
        // over button.
        if (zone->kind != TouchZoneKind::Joystick) {
            button = true;
        } else if (zone->hide) {
            hidden = true;
        } else {
            target = zone;
            break;
        }
    }
    if (target == nullptr) {
        std::string why = "no touch zone has that name; ignored";
        if (hidden) {
            why = "the joystick is hidden, so the drag is ignored as a finger's would be";
        } else if (button) {
            why = "that touch zone is a button, not a joystick; ignored";
        }
        Log::Warning("stick " + quoted + ": " + why);
        return;
    }
    target->scriptedStick_ = true;
    // Clamped like a drag, so a script asking for (2, 0) gets (1, 0).
    target->scriptStick_ = clampToUnit(x, y);
    // A finger outranks the script: the scripted value waits in scriptStick_ until releaseFinger
    // applies it.
    if (target->finger_ == TouchZone::kNoFinger) {
        target->stick_ = target->scriptStick_;
    }
    publish(zones);
}

}  // namespace platform
