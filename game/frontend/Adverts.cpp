/*
 * Free functions that pass advert requests to the current HuaweiManager instance, looked up afresh
 * on each call, and log a warning when there is none.
 */
#include "game/frontend/Adverts.h"

#include "game/ads/HuaweiManager.h"
#include "platform/core/Log.h"

namespace game {

void requestInterstitial() {
    if (HuaweiManager* manager = HuaweiManager::Instance.get()) {
        manager->ShowInterstitial(0.0f);
    } else {
        platform::Log::Warning("Adverts: no advert manager; interstitial skipped");
    }
}

void requestRewardedVideo(std::function<void()> completed) {
    if (HuaweiManager* manager = HuaweiManager::Instance.get()) {
        manager->ShowReward(std::move(completed), nullptr);
    } else {
        // `completed` is dropped without being run, so the caller's reward is not given.
        platform::Log::Warning("Adverts: no advert manager; rewarded video not shown");
    }
}

}  // namespace game
