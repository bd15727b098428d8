/*
 * Offers advert actions as operations that can be called by name. Some pass on to AdMob, some
 * switch the panels `simple` and `rewarded` on or off, and some pay the current reward through
 * InAppsData. Panel changes go through setActive.
 */
#include "game/ads/ShowAds.h"

#include "game/ads/AdMob.h"
#include "game/stores/InAppsData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game {
namespace {

void setActive(const platform::Ref<platform::GameObject>& panel, bool active) {
    // An empty panel reference is skipped, so a scene can leave either panel unset.
    if (panel) {
        panel->SetActive(active);
    }
}

}  // namespace

void ShowAds::AdMobBanner() {
    AdMob::RequestBanner();
}

void ShowAds::AdMobInterstitial() {
    // When no interstitial is ready the call ends here, without waiting or trying again later.
    if (AdMob::IsInterstitialReady()) {
        AdMob::ShowInterstitial();
    }
}

void ShowAds::HideAdMobBanner() {
    AdMob::HideBanner();
}

void ShowAds::DestroyAdMobBanner() {
    AdMob::DestroyBanner();
}

void ShowAds::EnableSimple() {
    setActive(simple, true);
}

void ShowAds::EnableRewarded() {
    setActive(rewarded, true);
}

void ShowAds::ShowVungle() {
    // This operation and the three after it have the same effect, closing the rewarded panel; each
    // stays reachable under its own name in the table.
    setActive(rewarded, false);
}

void ShowAds::VungleRewarded() {
    setActive(rewarded, false);
}

void ShowAds::ShowAppLovinRewarded() {
    setActive(rewarded, false);
}

void ShowAds::HideRewarded() {
    setActive(rewarded, false);
}

void ShowAds::ShowRewardedAd() {
    // Pays and leaves both panels as they are; CloseAndReward is the one that also closes them.
    InAppsData::RewardedAdWatched(world());
}

void ShowAds::CloseAndReward() {
    // Both panels are switched off before the payout, so the reward code runs with them already
    // hidden.
    setActive(rewarded, false);
    setActive(simple, false);
    InAppsData::RewardedAdWatched(world());
}

void ShowAds::ChartBoost() {
    platform::Log::Info("ChartBoost MainMenuStart");
}

const platform::OperationTable* ShowAds::operations() const {
    // The text on the left is the name callers look up, so it must stay the same when the method
    // on the right is renamed. The table is built at the first call and shared by every instance.
    static const platform::OperationTable table{
        {"AdMobBanner", &ShowAds::AdMobBanner},
        {"AdMobInterstitial", &ShowAds::AdMobInterstitial},
        {"HideAdMobBanner", &ShowAds::HideAdMobBanner},
        {"DestroyAdMobBanner", &ShowAds::DestroyAdMobBanner},
        {"EnableSimple", &ShowAds::EnableSimple},
        {"EnableRewarded", &ShowAds::EnableRewarded},
        {"ShowVungle", &ShowAds::ShowVungle},
        {"VungleRewarded", &ShowAds::VungleRewarded},
        {"ShowAppLovinRewarded", &ShowAds::ShowAppLovinRewarded},
        {"HideRewarded", &ShowAds::HideRewarded},
        {"ShowRewardedAd", &ShowAds::ShowRewardedAd},
        {"CloseAndReward", &ShowAds::CloseAndReward},
        {"ChartBoost", &ShowAds::ChartBoost},
        {"ChartBoostMMEnd", &ShowAds::ChartBoostMMEnd},
        {"ChartBoostGLEnd", &ShowAds::ChartBoostGLEnd},
        {"ChartBoostStatic", &ShowAds::ChartBoostStatic},
        {"ShowAppLovin", &ShowAds::ShowAppLovin},
        {"ShowAppLovinBanner", &ShowAds::ShowAppLovinBanner},
        {"HideAppLovinBanner", &ShowAds::HideAppLovinBanner},
        {"DestroyAppLovinBanner", &ShowAds::DestroyAppLovinBanner},
    };
    return &table;
}

}  // namespace game
