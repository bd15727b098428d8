/*
 * Answers questions about the promoted games from stored preferences, with keys built by
 * promotionKey.
 */
#include "game/ads/PromotionPrefs.h"

#include "game/ads/AdsIds.h"
#include "game/ads/PromotionList.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

bool promotionPanelsAllowed() {
    return platform::PlayerPrefs::GetString("CanshowCustomPopup") == "YES";
}

std::string promotionLink(int n) {
    return platform::PlayerPrefs::GetString(promotionKey("Game", n));
}

std::string promotionPictureAddress(int n) {
    return platform::PlayerPrefs::GetString(promotionKey("Image", n));
}

bool promotionIsThisGame(int n) {
    // Compares the whole stored link with the id, so extra text around the id counts as another
    // game.
    return promotionLink(n) == AdsIds::appId;
}

}  // namespace game
