#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/core/Services.h"
#include "platform/host/HostBridge.h"

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace platform::ui {
class Text;
}

namespace platform::host {

/// Settings of the desktop stand-in for the host activity.
struct SimulatedHostOptions {
    /// The scene object the host sends its rewarded-video report to (agreed with the game).
    std::string receiverObject = "HuaweiManager";
    float interstitialSeconds = 2.0f;  ///< an interstitial closes by itself after this
    float videoSeconds = 5.0f;         ///< a rewarded video must run this long to pay
};

/// The desktop stand-in for the host activity's advertising service. Interstitials show as a
/// short overlay with a close control; a rewarded video shows as a countdown overlay and, as
/// the real host does, reports by sending the message `SuccessReward` to the receiver
/// object: "1" when it ran to the end, "0" when it was closed early. Banners show as a strip
/// at the bottom of the screen. Overlays count real time, so they run while the game is
/// paused, and they take pointer presses away from the interface below while they show.
/// While a full-screen advert shows the application is paused (`World::setApplicationPause`),
/// as a phone pauses the game under the advert's activity; its time scale is left alone.
///
/// The overlay is the persistent object "HostAdvert"; its close control is the button
/// "HostAdvertClose" (scripts may click it).
class SimulatedHost final : public Service, public HostBridge {
  public:
    /// Kinds of full-screen advert.
    enum class Showing { Nothing, Interstitial, RewardedVideo };

    /// A host for `world`; `install` also plugs it into the frame and makes it current.
    SimulatedHost(World& world, SimulatedHostOptions options);
    ~SimulatedHost() override;
    SimulatedHost(const SimulatedHost&) = delete;
    SimulatedHost& operator=(const SimulatedHost&) = delete;

    /// Creates the service in `world`, counts its overlays down every frame and installs it
    /// as the process's host activity.
    static SimulatedHost& install(World& world, SimulatedHostOptions options = {});

    void call(std::string_view className, std::string_view method,
              const HostArguments& args) override;
    std::string callForString(std::string_view className, std::string_view method,
                              const HostArguments& args) override;

    /// The full-screen advert on screen now.
    Showing showing() const { return showing_; }
    /// Real seconds left before the advert on screen ends by itself.
    float secondsLeft() const { return secondsLeft_; }
    /// Whether a banner shows.
    bool bannerShowing() const { return bannerShowing_; }
    /// Closes the advert on screen, as its close control does.
    void close();
    /// Advances the overlay by `realSeconds` (the frame hook calls it).
    void advance(float realSeconds);

  private:
    void show(Showing kind);
    void finish(bool watchedToEnd);
    void refreshOverlay();
    GameObject& overlay();
    void report(const char* result);

    World& world_;
    SimulatedHostOptions options_;
    Showing showing_ = Showing::Nothing;
    float secondsLeft_ = 0.0f;
    bool bannerShowing_ = false;
    std::string nativeShowing_;  // id of the native advert on screen ("" for an unnamed one)
    bool nativeOn_ = false;
    Ref<GameObject> overlay_;
    Ref<GameObject> panel_;
    Ref<GameObject> banner_;
    Ref<ui::Text> title_;
    Ref<ui::Text> countdown_;
    Ref<ui::Text> closeLabel_;
};

}  // namespace platform::host
