#pragma once

#include <string>

#include "game/ads/PromotionList.h"
#include "platform/core/Behaviour.h"

namespace game {

/// Fetches the list of promoted games once when it starts and writes it to the preference
/// store, where the promotion panels read it the next time they appear. A failed download or
/// a malformed list is logged and leaves the stored list as it was.
class GetSplashLink final : public platform::Behaviour {
  public:
    /// The list's address (set by `AdsIds`): http, https, or a path inside the game's assets.
    static std::string mainServerUrl;

    void Start() override;

    /// Writes "CanshowCustomPopup", then "Game" N "Url" and "Image" N "Url" for N = 1 to 7,
    /// stopping at the first key the table lacks (what was written stays).
    static void Store(const PromotionTable& table);

  private:
    platform::Routine Fetch();
};

}  // namespace game
