/*
 * Turns the reward code in `GlobalConstant::watchVideo` into a payout, so the code must be set
 * before the call. Offer codes go to the scene's store; the others change coins or ammunition
 * directly.
 */
#include "game/stores/InAppsData.h"

#include <string>

#include "game/state/Data.h"
#include "game/state/GlobalConstant.h"
#include "game/stores/WatchVideoStore.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game {

void InAppsData::RewardedAdWatched(platform::World& world) {
    WatchVideoStore* store = world.FindObjectOfType<WatchVideoStore>();
    platform::Log::Info("Reward Received");
    const int code = GlobalConstant::watchVideo;
    switch (code) {
        case 1:
        case 2:
        case 3:
        case 4:
            if (store) {
                store->WatchSuccess(code);
            } else {
                platform::Log::Warning("Reward code " + std::to_string(code) +
                                       " has no video store in this scene; nothing paid");
            }
            break;
        case 5:
            // Adds to the saved balance, so 120 becomes 170; `SetCoins` refreshes `totalMoney`
            // too.
            Data::Instance().SetCoins(Data::Instance().GetCoins() + kVideoCoins);
            break;
        case 6:
            // Only the live count grows, 12 to 22 for example; nothing is saved at this point.
            GlobalConstant::ammoCount += kVideoAmmo;
            break;
        default:
            platform::Log::Warning("Reward code " + std::to_string(code) + " pays nothing");
            break;
    }
}

}  // namespace game
