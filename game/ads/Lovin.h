#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace game {

/// Receives the video advert plugin's event texts as the message `onAppLovinEventReceived`:
/// an approved reward turns the sound back up and pays the current reward
/// (`InAppsData::RewardedAdWatched`); an advert coming on screen silences the game (global
/// listener volume 0) and its going restores the volume. Kept across scene loads from its
/// start; place it in one scene only.
class Lovin final : public platform::Behaviour {
  public:
    /// The plugin's key (from `AdsIds`).
    static std::string sdkKey;

    void Start() override;
    /// One event text from the plugin.
    void onAppLovinEventReceived(const std::string& ev);

    const platform::OperationTable* operations() const override;
};

/// The same events acting on the global audio pause instead of the volume, paying nothing.
class AppLovinAdEventListener final : public platform::Behaviour {
  public:
    /// One event text from the plugin.
    void onAppLovinEventReceived(const std::string& ev);

    const platform::OperationTable* operations() const override;
};

/// Pays the current reward at once, for scene buttons bound to it.
class VideoAdsController {
  public:
    VideoAdsController() = delete;
    /// `InAppsData::RewardedAdWatched` in `world`.
    static void ShowRewardedAd(platform::World& world);
};

}  // namespace game
