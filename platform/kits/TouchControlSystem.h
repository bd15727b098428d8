#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Services.h"
#include "platform/input/ControlRouter.h"
#include "platform/kits/TouchZone.h"

namespace platform {

class Input;
class TouchController;
class World;

/// The per-frame pass of every enabled touch controller of a world. In the input phase of each
/// frame it hit-tests new touches and mouse presses against the zones (the later zone in the
/// list wins where zones overlap, as it is drawn on top), moves joysticks, lets go of lifted
/// fingers and hidden zones, and writes the named controls into `Input`. It is also the
/// Input's control router, so a scripted `touch` or `stick` acts on a zone as a finger would.
///
/// Its input-phase hook runs after the hooks registered before the first controller was
/// enabled (the window's event pump, the script player), so it sees this frame's events.
class TouchControlSystem : public Service, public ControlRouter {
  public:
    /// The world's system, created (with its frame hook) on first use.
    static TouchControlSystem& install(World& world);
    /// Use `install`; the world must outlive the system.
    explicit TouchControlSystem(World& world) : world_(world) {}

    /// Adds `controller` to the pass (and routes scripted presses here). Its zones' buttons
    /// and axes become known to `Input` at once, released.
    void add(TouchController& controller);
    /// Makes `zone`'s button and axes known to `Input` (released) if they are not yet.
    void declare(const TouchZone& zone);
    /// Takes `controller` out of the pass and lets go of every control its zones held.
    void remove(TouchController& controller);
    /// The input-phase work of one frame.
    void update();
    /// The factors from reference pixels to screen pixels in `world` (x, y): the Screen
    /// service's size ÷ 1280 × 720, or 1 when the world has no Screen.
    static ScreenPoint scale(World& world);
    /// Screen pixels per reference pixel for the size of a button or a stick's travel: the
    /// geometric mean of the two factors of `scale`, so zones keep their shape on a screen of
    /// any shape (1 on a portrait 720 × 1280 phone as on the 1280 × 720 reference).
    static float uniformScale(World& world);
    /// `rect` (reference pixels) on the screen of `world`, in pixels from the top-left. Along
    /// each axis a zone that spans the reference screen's middle line stretches with the
    /// screen; any other keeps its distance to the nearer edge, both scaled by `uniformScale`,
    /// so thumb controls stay in their corners and clear of each other.
    static TouchRect toScreen(const TouchRect& rect, World& world);

    /// Width and height of the reference screen zones are laid out on.
    static constexpr float kReferenceWidth = 1280.0f;
    /// See kReferenceWidth.
    static constexpr float kReferenceHeight = 720.0f;

    /// The zones of every enabled controller, in list order (the order they are drawn in).
    std::vector<const TouchZone*> zones() const;

    /// A scripted press or release of the zone named `name`, judged as a finger's.
    void routeControlButton(std::string_view name, bool down) override;
    /// A scripted deflection of the joystick named `name`, judged as a finger's drag.
    void routeControlStick(std::string_view name, float x, float y) override;

    /// The finger id the mouse's left button uses while it holds a zone.
    static constexpr int kMouseFinger = -2;

  private:
    std::vector<TouchZone*> liveZones();
    static TouchZone* zoneAt(ScreenPoint point, const std::vector<TouchZone*>& zones, World& world);
    void followTouches(Input& input, const std::vector<TouchZone*>& zones);
    void followMouse(Input& input, const std::vector<TouchZone*>& zones);
    void publish(const std::vector<TouchZone*>& zones);
    static void press(TouchZone& zone, int finger, ScreenPoint point);
    void drag(TouchZone& zone, ScreenPoint point);
    static void releaseFinger(TouchZone& zone);
    static void letGo(TouchZone& zone);

    World& world_;
    std::vector<Ref<TouchController>> controllers_;  // enabled controllers, in enabling order
    bool mouseCaptured_ = false;                     // a zone took the current mouse press
    bool releaseCaptureNextFrame_ = false;  // that press ended; its release frame has passed
    bool loggedNoScreen_ = false;
    bool loggedNoInput_ = false;
};

}  // namespace platform
