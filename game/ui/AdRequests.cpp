#include "game/ui/AdRequests.h"

#include "game/state/GlobalConstant.h"

namespace game {

namespace {
constexpr int kAmmunitionReward = 6;
constexpr int kAmmunitionPerVideo = 10;
}  // namespace

// Until the advert manager is part of the scene, no interstitial is shown and a rewarded
// video counts as watched at once, so the rewards stay reachable.
void requestInterstitial() {}

void requestRewardedVideo(std::function<void()> completed) {
    if (completed) {
        completed();
    }
}

void payRewardedVideo() {
    if (GlobalConstant::watchVideo == kAmmunitionReward) {
        GlobalConstant::ammoCount += kAmmunitionPerVideo;
    }
}

}  // namespace game
