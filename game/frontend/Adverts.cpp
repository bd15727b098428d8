#include "game/frontend/Adverts.h"

#include "platform/core/Log.h"

namespace game {

void requestInterstitial() {
    platform::Log::Info("Adverts: no advert manager in this run; interstitial skipped");
}

void requestRewardedVideo(std::function<void()> /*completed*/) {
    platform::Log::Info("Adverts: no advert manager in this run; rewarded video not shown");
}

}  // namespace game
