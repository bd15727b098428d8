#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace game {

/// The rate-the-game panel of the menu. It shows only under the promotion switch
/// "CanshowCustomPopup" = "YES", to a player who has been through the intro once and has not
/// rated yet. Rating opens the store page, remembers it under "HasRatedGame" = 1 and adds the
/// bonus to the stored counter "RatingBonusCoins" (kept apart from the coins). The menu's
/// "btnRateUs" opens it as well.
class RatingPrompt : public platform::Behaviour {
  public:
    platform::Ref<platform::GameObject> panel;  ///< the prompt (scene)
    std::string link;                           ///< the store page (scene)
    int bonus = 1000;                           ///< added to the bonus counter on rating

    static constexpr const char* kSwitchKey = "CanshowCustomPopup";
    static constexpr const char* kRatedKey = "HasRatedGame";
    static constexpr const char* kBonusKey = "RatingBonusCoins";

    /// Shows the prompt to a returning player who has not rated, when promotion is on.
    void Start() override;
    /// Shows the prompt when promotion is on and the player has not rated.
    void Show();
    /// The prompt's buttons: "btnRateNow" rates, "btnRateLater" closes.
    void BtnClick(const std::string& name);

    const platform::OperationTable* operations() const override;

  private:
    bool mayShow() const;
};

}  // namespace game
