/*
 * Sells ammunition and health for saved coins, and pauses play while the shop panel is open.
 * Button presses arrive by name through `operations` and end in `itemBtnClick`, `buyRefill`,
 * `open` or `close`. A purchase reads the balance from `Data`, writes the reduced one back and
 * changes the live value in `GlobalConstant`. `Update` then notices the changed count or total and
 * rewrites the matching label, so the purchase code never touches those labels itself.
 */
#include "game/stores/GamePlayStore.h"

#include <charconv>

#include "game/frontend/Adverts.h"
#include "game/frontend/SoundManger.h"
#include "game/frontend/Widgets.h"
#include "game/state/Data.h"
#include "game/state/GlobalConstant.h"
#include "game/stores/InAppsData.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game {

void GamePlayStore::Start() {
    const int coins = Data::Instance().GetCoins();
    setText(moneyText, std::to_string(coins));
    GlobalConstant::totalMoney = coins;
    soundmanager = world().FindObjectOfType<SoundManger>();
    money = coins;
    started_ = true;
    // The label lists may be shorter than the price list, so each index is checked against its own
    // list; a pack without a label can still be sold.
    for (std::size_t i = 0; i < priceItem.size(); ++i) {
        if (i < priceText.size()) {
            setText(priceText[i], std::to_string(priceItem[i]));
        }
        if (i < strenthTextList.size() && i < itemStrength.size()) {
            setText(strenthTextList[i], "Bullet " + std::to_string(itemStrength[i]));
        }
    }
}

void GamePlayStore::Update() {
    // Written when a value changes rather than every frame, so the log keeps its history.
    if (oldAmmo != GlobalConstant::ammoCount) {
        platform::Log::Info(std::to_string(GlobalConstant::ammoCount) + "Ammo" +
                            std::to_string(oldAmmo) + "OldAmmo");
        setText(ammoText, std::to_string(GlobalConstant::ammoCount));
        oldAmmo = GlobalConstant::ammoCount;
    }
    if (oldMoney != GlobalConstant::totalMoney) {
        setText(moneyText, std::to_string(GlobalConstant::totalMoney));
        oldMoney = GlobalConstant::totalMoney;
    }
}

void GamePlayStore::OnApplicationFocus(bool /*hasFocus*/) {
    // A window gaining focus as the scene loads would otherwise save the count left over from
    // before (0 at launch) over the carried rounds the HUD has not yet moved into play.
    const bool live = carriedAmmoIsLive ? carriedAmmoIsLive() : started_;
    // Runs on gaining and on losing focus alike. A set `carriedAmmoIsLive` decides alone;
    // `started_` counts only when it is unset.
    if (live) {
        Data::Instance().SetAmmo(GlobalConstant::ammoCount);
    }
}

void GamePlayStore::setMoneyText(const std::string& text) {
    setText(moneyText, text);
}

void GamePlayStore::itemBtnClick(int index) {
    Data& data = Data::Instance();
    // Read afresh on each press, since rewards and other purchases change the saved balance
    // without updating `money`.
    money = data.GetCoins();
    // A pack needs both a price and an ammunition amount, so the shorter list sets the limit. A
    // bad index leaves before the click sound.
    if (index < 0 || index >= static_cast<int>(priceItem.size()) ||
        index >= static_cast<int>(itemStrength.size())) {
        platform::Log::Warning("GamePlayStore: no ammunition pack " + std::to_string(index));
        return;
    }
    const auto slot = static_cast<std::size_t>(index);
    if (money < priceItem[slot]) {
        setShown(notEnoghMoneyPannel, true);
    } else {
        // With 300 coins and 12 rounds, a pack of 30 rounds for 200 leaves 100 coins and 42
        // rounds. `SetCoins` also refreshes `totalMoney`, which brings the coin label up to date,
        // and the new count is saved at once rather than at the next focus change.
        money -= priceItem[slot];
        data.SetCoins(money);
        GlobalConstant::ammoCount += itemStrength[slot];
        data.SetAmmo(GlobalConstant::ammoCount);
        setShown(purchaseMsg, true);
    }
    clickSound(soundmanager);
}

void GamePlayStore::buyRefill(const HealthRefill& refill) {
    Data& data = Data::Instance();
    money = data.GetCoins();
    // Price is tested before health, so a player short of coins sees the money panel even at full
    // health.
    if (money < refill.price) {
        // The refill sets health and never lowers it. With the default "Half" (50 health, 900
        // coins), a player at 30 health with 1000 coins ends at 50 and 100; at 60 health nothing
        // is charged and the notice shows.
        setShown(notEnoghMoneyPannel, true);
    } else if (GlobalConstant::playerHealth < refill.health) {
        money -= refill.price;
        data.SetCoins(money);
        GlobalConstant::playerHealth = refill.health;
        setShown(purchaseMsg, true);
    } else {
        setShown(playerHeatlhNofiy, true);
    }
    clickSound(soundmanager);
}

void GamePlayStore::HealthitemBtnClick(const std::string& name) {
    for (const HealthRefill& refill : healthRefills) {
        // The first entry with the name wins; an unknown name makes no sound and shows no panel.
        if (refill.name == name) {
            buyRefill(refill);
            return;
        }
    }
}

void GamePlayStore::open() {
    // Time scale and `isPause` are set together here and undone together in `close`, so a new way
    // out of the shop must go through `close` or play stays stopped.
    world().setTimeScale(0.0f);
    GlobalConstant::isPause = true;
    setShown(gameplayStore, true);
    setShown(mainPannel, false);
    clickSound(soundmanager);
    requestInterstitial();
}

void GamePlayStore::close(bool withInterstitial) {
    GlobalConstant::isPause = false;
    // Only the cancel route hides the purchase message here; the other route leaves it as it is
    // and requests an interstitial once play has resumed.
    if (!withInterstitial) {
        setShown(purchaseMsg, false);
    }
    world().setTimeScale(1.0f);
    setShown(gameplayStore, false);
    setShown(mainPannel, true);
    clickSound(soundmanager);
    if (withInterstitial) {
        requestInterstitial();
    }
}

void GamePlayStore::BtnClick(const std::string& name) {
    if (name == "btnInGamePannel") {
        open();
    } else if (name == "btnClose") {
        close(true);
    } else if (name == "btnCancel") {
        close(false);
    } else if (name == "btnWatchVideo") {
        clickSound(soundmanager);
        platform::World* w = &world();
        requestRewardedVideo([w] {
            // Set inside the callback, right before the payout reads it, so a code written
            // elsewhere while the video runs cannot change what this one pays. Code 5 pays 50
            // coins.
            GlobalConstant::watchVideo = 5;
            InAppsData::RewardedAdWatched(*w);
        });
    } else if (name == "btnHealth") {
        buyRefill(quickRefill);
    } else if (name == "btnNotNow") {
        setShown(notEnoghMoneyPannel, false);
        clickSound(soundmanager);
    } else if (name == "btnOk") {
        setShown(playerHeatlhNofiy, false);
        clickSound(soundmanager);
    } else if (name == "btnContinue") {
        setShown(purchaseMsg, false);
        clickSound(soundmanager);
    }
}

void GamePlayStore::ShowRewardedAd() {
    InAppsData::RewardedAdWatched(world());
}

void GamePlayStore::itemBtnClickByName(const std::string& index) {
    int pack = -1;
    const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), pack);
    // The whole text must be a number: "2" gives pack 2, while "2a" stops early and an empty text
    // fails to parse. "-1" parses and is turned away by the range check in `itemBtnClick`.
    if (error != std::errc() || end != index.data() + index.size()) {
        platform::Log::Warning("GamePlayStore: \"" + index + "\" is not a pack number");
        return;
    }
    itemBtnClick(pack);
}

const platform::OperationTable* GamePlayStore::operations() const {
    static const platform::OperationTable table{
        {"itemBtnClick", &GamePlayStore::itemBtnClickByName},
        {"HealthitemBtnClick", &GamePlayStore::HealthitemBtnClick},
        {"BtnClick", &GamePlayStore::BtnClick},
        {"ShowRewardedAd", &GamePlayStore::ShowRewardedAd},
    };
    return &table;
}

}  // namespace game
