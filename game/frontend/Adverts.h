#pragma once

#include <functional>

namespace game {

/// Asks the advert manager for an interstitial without delay. Screens call this after most
/// button presses; without a manager in the run nothing is shown (logged).
void requestInterstitial();

/// Asks the advert manager for a rewarded video that runs `completed` once it was watched to
/// the end, with no failure action: a video that fails or is closed early changes nothing.
void requestRewardedVideo(std::function<void()> completed);

}  // namespace game
