/*
 * Hands the scene's advert settings to the static fields of the advert classes and builds the
 * store links, all in Awake. AdMob::Start and GetSplashLink::Start read those fields, so this must
 * have run before them.
 */
#include "game/ads/AdsIds.h"

#include "game/ads/AdMob.h"
#include "game/ads/GetSplashLink.h"
#include "game/ads/Lovin.h"

namespace game {

std::string AdsIds::appId;
std::string AdsIds::reviewUrl;
std::string AdsIds::moreGames;

void AdsIds::Awake() {
    AdMob::bannerPosition = bannerPosition;
    AdMob::bannerSize = bannerSize;
    AdMob::bannerID = adMobBanner;
    AdMob::interstitialID = adMobInterstitial;
    Lovin::sdkKey = applovinSdkKey;
    GetSplashLink::mainServerUrl = mainPlistUrl;
    appId = std::string("https://play.google.com/store/apps/details?id=") + kApplicationIdentifier;
    reviewUrl = std::string("market://details?id=") + kApplicationIdentifier;
    moreGames = moreGamesPlayStore;
}

}  // namespace game
