#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

class SoundManger;

/// The video-reward panel of the gameplay scene: four offers, each paying its coins once the
/// player has watched its number of rewarded videos, counted across launches in the saved
/// data. Opened by "BtnWatchVideoPannel" (pausing the game) or from the gun store (which
/// raises `GlobalConstant::isGunStor`, so closing returns there).
class WatchVideoStore : public platform::Behaviour {
  public:
    static constexpr int kOffers = 4;

    std::array<int, kOffers> numberOfvideo{};  ///< videos needed for each offer (scene)
    std::vector<int> reward;                   ///< coins paid by each offer (scene)
    std::array<platform::Ref<platform::ui::Text>, kOffers> watchvideoCount;      ///< counters
    std::array<platform::Ref<platform::ui::Text>, kOffers> TotalWatchVideoText;  ///< needed
    std::vector<platform::Ref<platform::ui::Text>> rewardText;  ///< "$" and each reward
    platform::Ref<platform::ui::Text> money;                    ///< coin balance on the panel
    platform::Ref<platform::GameObject> videoStore;             ///< the panel itself
    platform::Ref<platform::GameObject> mainPannel;             ///< hidden while open from the HUD
    platform::Ref<SoundManger> soundmanager;          ///< found when enabled or on a press
    platform::Ref<platform::GameObject> erroPanel;    ///< no network when a video completed
    platform::Ref<platform::GameObject> gunStore;     ///< returned to when opened from there
    platform::Ref<platform::ui::Text> gameplayMoney;  ///< the HUD's coin text

    /// Shows the saved counters, the offers' needs and rewards; clears `isGunStor`.
    void Start() override;
    /// Refreshes the balance and finds the sound manager.
    void OnEnable() override;
    /// Keeps the balance shown.
    void Update() override;

    /// The handler of all the panel's buttons, by button name.
    void BtnClick(const std::string& name);
    /// Counts one watched video of offer `offer` (1 to 4) and pays it when its number is
    /// reached; other offers are logged and ignored.
    void WatchSuccess(int offer);
    void Watch1Success() { WatchSuccess(1); }
    void Watch2Success() { WatchSuccess(2); }
    void Watch3Success() { WatchSuccess(3); }
    void Watch4Success() { WatchSuccess(4); }
    /// Pays the pending reward code at once.
    void ShowRewardedAd();

    const platform::OperationTable* operations() const override;

  private:
    void watchOffer(int offer);
    void showCoins();
};

}  // namespace game
