#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

namespace game {

/// Operations for the scene author to bind to buttons and events, by name: banner and
/// interstitial requests of `AdMob`, two advert panels, and direct reward payment.
class ShowAds final : public platform::Behaviour {
  public:
    platform::Ref<platform::GameObject> simple;    ///< the plain advert panel
    platform::Ref<platform::GameObject> rewarded;  ///< the rewarded advert panel

    void AdMobBanner();
    void AdMobInterstitial();
    void HideAdMobBanner();
    void DestroyAdMobBanner();
    void EnableSimple();
    void EnableRewarded();
    /// Each hides `rewarded`.
    void ShowVungle();
    void VungleRewarded();
    void ShowAppLovinRewarded();
    void HideRewarded();
    /// Pays the current reward at once.
    void ShowRewardedAd();
    /// Hides both panels, then pays the current reward at once.
    void CloseAndReward();
    /// Writes "ChartBoost MainMenuStart".
    void ChartBoost();
    /// These do nothing.
    void ChartBoostMMEnd() {}
    void ChartBoostGLEnd() {}
    void ChartBoostStatic() {}
    void ShowAppLovin() {}
    void ShowAppLovinBanner() {}
    void HideAppLovinBanner() {}
    void DestroyAppLovinBanner() {}

    const platform::OperationTable* operations() const override;
};

}  // namespace game
