#pragma once

namespace platform {
class World;
}

namespace game {

/// The single payout point of every completed rewarded video in the game.
class InAppsData {
  public:
    /// Pays by the reward code in `GlobalConstant::watchVideo`: 1 to 4 advance the offers of
    /// the scene's `WatchVideoStore` (nothing without one), 5 adds 50 saved coins, 6 adds 10
    /// to the live ammunition; any other code pays nothing. The code is left as it is.
    static void RewardedAdWatched(platform::World& world);

    /// Coins a code-5 video pays.
    static constexpr int kVideoCoins = 50;
    /// Ammunition a code-6 video pays.
    static constexpr int kVideoAmmo = 10;
};

}  // namespace game
