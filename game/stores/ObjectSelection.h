#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class MainMenuCamera;
class SoundManger;

/// Character selection in the menu scene: next and previous step through the characters as
/// the menu camera glides to each one's viewpoint; characters unlock in a fixed order for
/// coins (a balance equal to the price does not suffice); a rewarded video pays 50 coins;
/// select fills the loading bar and loads "GamePlay". The character on display is always the
/// saved choice.
class ObjectSelection : public platform::Behaviour {
  public:
    std::vector<platform::Ref<platform::GameObject>> character;   ///< models, by index (scene)
    std::vector<int> price;                                       ///< coin prices (scene)
    int index = 0;                                                ///< the character on display
    platform::Ref<platform::GameObject> BtnNext;                  ///< navigation (scene)
    platform::Ref<platform::GameObject> BtnPrevious;              ///< navigation (scene)
    platform::Ref<platform::GameObject> errorPannel;              ///< not enough coins
    platform::Ref<platform::GameObject> buyButton;                ///< shown when locked
    platform::Ref<platform::GameObject> pricePannel;              ///< shown when locked
    platform::Ref<platform::GameObject> selectButton;             ///< shown when owned
    platform::Ref<platform::GameObject> loadingPannel;            ///< shown after select
    platform::Ref<platform::ui::Image> loadingbar;                ///< fill 0 to 1
    platform::Ref<platform::ui::Text> totalCoins;                 ///< coin balance
    platform::Ref<platform::ui::Text> priceText;                  ///< price on display
    platform::Ref<SoundManger> soundManager;                      ///< found at start
    int t_Coins = 0;                                              ///< balance at start and reset
    std::vector<platform::Ref<platform::Transform>> camePosList;  ///< viewpoints (scene)
    platform::Ref<MainMenuCamera> mainMenuCamera;                 ///< the menu camera (scene)
    bool isLoading = false;                                       ///< the bar is filling

    /// Fill of the loading bar at which the gameplay scene loads.
    static constexpr float kLoadAtFill = 0.9f;

    void Start() override;
    /// Navigation buttons, balance and the loading bar.
    void Update() override;

    /// The main menu opens the screen: back to character 0 in the buttons and prices.
    void ResetCameraPos();
    void nextButton();
    void PreviousButton();
    /// Unlocks the next character in order, charging the price of the one on display.
    void Buy();
    /// Plays with the character on display behind the loading bar.
    void SelectBtn();
    void CancelBtn();
    /// A rewarded video for 50 coins.
    void BtnWatchVideo();
    /// Pays the pending reward code at once.
    void ShowRewardedAd();

    const platform::OperationTable* operations() const override;

  private:
    void step(int by);
    void aimCamera(int at);
    void showBalance();
    void showOwnedButtons(bool owned);
};

}  // namespace game
