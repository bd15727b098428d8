#include <gtest/gtest.h>

#include "game/state/Data.h"
#include "game/state/GlobalConstant.h"
#include "game/stores/InAppsData.h"
#include "game/stores/WatchVideoStore.h"
#include "tests/support/GameFixture.h"

using game::Data;
using game::GlobalConstant;
using game::InAppsData;

namespace {

using RewardedAdWatched = testing_support::GameFixture;

struct Payout {
    int code;
    int coins;  // saved coins after the payout, from 100
    int ammo;   // live ammunition after the payout, from 20
};

// The menu scene holds no video store: codes 5 and 6 pay there all the same, the offer
// codes pay nothing, and the code stays for the next requester to replace.
TEST_F(RewardedAdWatched, PaysByTheRewardCodeWithoutAVideoStore) {
    const Payout cases[] = {{1, 100, 20}, {4, 100, 20}, {5, 150, 20},
                            {6, 100, 30}, {0, 100, 20}, {7, 100, 20}};
    for (const Payout& c : cases) {
        Data::Instance().SetCoins(100);
        GlobalConstant::ammoCount = 20;
        GlobalConstant::watchVideo = c.code;
        InAppsData::RewardedAdWatched(world);
        EXPECT_EQ(Data::Instance().GetCoins(), c.coins) << "code " << c.code;
        EXPECT_EQ(GlobalConstant::ammoCount, c.ammo) << "code " << c.code;
        EXPECT_EQ(GlobalConstant::watchVideo, c.code);
    }
    EXPECT_TRUE(logged("Reward Received"));
}

TEST_F(RewardedAdWatched, OfferCodesAdvanceTheSceneVideoStore) {
    auto& store = world.CreateGameObject("VideoStore").AddComponent<game::WatchVideoStore>();
    store.numberOfvideo = {2, 2, 2, 2};
    store.reward = {10, 20, 30, 40};
    step();
    GlobalConstant::watchVideo = 3;
    InAppsData::RewardedAdWatched(world);
    EXPECT_EQ(Data::Instance().GetWatchVideo3(), 1);
    InAppsData::RewardedAdWatched(world);
    EXPECT_EQ(Data::Instance().GetWatchVideo3(), 0);
    EXPECT_EQ(Data::Instance().GetCoins(), 30);
    EXPECT_EQ(Data::Instance().GetWatchVideo1(), 0);
}

}  // namespace
