#pragma once

#include <functional>

namespace game {

/// The interface's way to the advert manager: an interstitial after most presses, and a
/// rewarded video whose completion action runs only when the video was watched to the end.
/// Requests never block and report no failure.
void requestInterstitial();
/// Asks for a rewarded video; `completed` runs once it has been watched.
void requestRewardedVideo(std::function<void()> completed);
/// Pays the reward that `GlobalConstant::watchVideo` selects (6: ten rounds of ammunition).
void payRewardedVideo();

}  // namespace game
