#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/player/ShopMoneyLabel.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

class SoundManger;

/// One health refill of the in-game shop: the button name, the health it sets and its price.
struct HealthRefill {
    std::string name;  ///< "Quater", "Half", "Full"
    float health;      ///< health the refill sets (it never adds)
    int price;         ///< coins
};

/// The in-game shop opened from the HUD: ammunition packs and health refills for coins and a
/// rewarded video for 50 coins. Opening pauses the game, closing resumes. It keeps the HUD's
/// ammunition and coin labels in step and saves the ammunition whenever the application
/// gains or loses focus.
class GamePlayStore : public platform::Behaviour, public ShopMoneyLabel {
  public:
    int money = 0;                                                   ///< balance as last read
    std::vector<int> priceItem;                                      ///< pack prices (scene)
    std::vector<int> itemStrength;                                   ///< pack ammunition (scene)
    std::vector<platform::Ref<platform::ui::Text>> priceText;        ///< each pack's price
    std::vector<platform::Ref<platform::ui::Text>> strenthTextList;  ///< each pack's ammo
    platform::Ref<platform::GameObject> notEnoghMoneyPannel;         ///< not enough coins
    platform::Ref<platform::GameObject> gameplayStore;               ///< the shop panel
    platform::Ref<platform::GameObject> mainPannel;                  ///< the HUD hidden while open
    platform::Ref<platform::GameObject> playerHeatlhNofiy;           ///< health needs no refill
    platform::Ref<platform::GameObject> purchaseMsg;                 ///< purchase done
    platform::Ref<platform::ui::Text> ammoText;                      ///< live ammunition
    platform::Ref<platform::ui::Text> moneyText;                     ///< live coins
    platform::Ref<SoundManger> soundmanager;                         ///< found at start
    int oldAmmo = -1;                                                ///< last ammunition written
    int oldMoney = -1;                                               ///< last coins written
    /// The refills sold by name, and the "btnHealth" full refill.
    std::vector<HealthRefill> healthRefills{
        {"Quater", 25.0f, 500}, {"Half", 50.0f, 900}, {"Full", 100.0f, 1500}};
    HealthRefill quickRefill{"btnHealth", 100.0f, 50};
    /// Says whether the live count holds the carried ammunition yet (scene; the HUD moves it
    /// there when it starts, which may come frames after this shop starts). Unset: from this
    /// shop's own start.
    std::function<bool()> carriedAmmoIsLive;

    /// Shows the balance and each pack's price and ammunition.
    void Start() override;
    /// Rewrites the HUD labels whose values changed.
    void Update() override;
    /// Saves the live ammunition once it holds the carried ammunition.
    void OnApplicationFocus(bool hasFocus) override;

    /// Buys ammunition pack `index`.
    void itemBtnClick(int index);
    /// Buys the health refill named `name`; other names do nothing.
    void HealthitemBtnClick(const std::string& name);
    /// The shop panel's buttons, by name.
    void BtnClick(const std::string& name);
    /// Pays the pending reward code at once.
    void ShowRewardedAd();

    void setMoneyText(const std::string& text) override;

    const platform::OperationTable* operations() const override;

  private:
    void buyRefill(const HealthRefill& refill);
    void itemBtnClickByName(const std::string& index);
    void open();
    void close(bool withInterstitial);

    bool started_ = false;
};

}  // namespace game
