#pragma once

#include <string>

namespace game {

/// Whether the stored promotion switch ("CanshowCustomPopup") is exactly "YES".
bool promotionPanelsAllowed();

/// The stored link or picture address of promoted game `n`, "" when absent.
std::string promotionLink(int n);
std::string promotionPictureAddress(int n);

/// Whether promoted game `n` is this game itself, so entry 7 stands in for it.
bool promotionIsThisGame(int n);

}  // namespace game
