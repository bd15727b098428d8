#include "game/ads/AdsIds.h"

#include "game/ads/GetSplashLink.h"

namespace game {

std::string AdsIds::appId;
std::string AdsIds::reviewUrl;
std::string AdsIds::moreGames;

void AdsIds::Awake() {
    GetSplashLink::mainServerUrl = mainPlistUrl;
    appId = std::string("https://play.google.com/store/apps/details?id=") + kApplicationIdentifier;
    reviewUrl = std::string("market://details?id=") + kApplicationIdentifier;
    moreGames = moreGamesPlayStore;
}

}  // namespace game
