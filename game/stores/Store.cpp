/*
 * Runs a shop that shows one item at a time, chosen by index, and sells it for saved coins. The
 * model on show spins and slides towards targetPos in Update(), while the others wait at their
 * rest poses. GunsResetPostion() has to run on each opening, since it finds the player's weapons,
 * rereads the owned guns and returns to item 0. Buy() then splits at kGuns: guns go into the saved
 * list and to the weapon controller, and packs only add to the shared ammunition count.
 */
#include "game/stores/Store.h"

#include <algorithm>

#include "game/frontend/SoundManger.h"
#include "game/frontend/Widgets.h"
#include "game/player/guns/WeaponController.h"
#include "game/state/Data.h"
#include "game/state/GlobalConstant.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"

namespace game {
namespace {

// Ammunition in the packs sold as items 5, 6 and 7.
constexpr int kPackAmmo[] = {100, 500, 1000};
// Turn of the model on show, degrees per second about the downward axis.
constexpr float kSpinSpeed = 20.0f;
// Share of the way to the target the model on show closes per second.
constexpr float kBringRate = 5.0f;

bool listed(const std::vector<int>& items, int item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

void Store::Start() {
    soundManager = world().FindObjectOfType<SoundManger>();
    soundmanager = soundManager;
    if (!ItemName.empty()) {
        setText(item_name, ItemName[0]);
    }
    if (imageDetail && !sprit_Detail.empty()) {
        imageDetail->sprite = sprit_Detail[0];
    }
    GlobalConstant::isbuyItem = false;
    purcaseItemindexList = Data::Instance().GetPurchaseItemList();
    setText(totalCoins, std::to_string(Data::Instance().GetCoins()));
}

void Store::Update() {
    // Stays null when the index has no model or the slot is empty; the labels below are still
    // refreshed.
    platform::GameObject* shown = index < static_cast<int>(Items.size())
                                      ? Items[static_cast<std::size_t>(index)].get()
                                      : nullptr;
    if (shown) {
        shown->transform().Rotate(platform::vec3::down * (kSpinSpeed * time().deltaTime));
    }
    setText(totalCoins, std::to_string(Data::Instance().GetCoins()));
    if (index < static_cast<int>(ItemName.size())) {
        setText(item_name, ItemName[static_cast<std::size_t>(index)]);
    }
    setText(ammo, std::to_string(GlobalConstant::ammoCount));
    if (shown && targetPos) {
        platform::Transform& model = shown->transform();
        // Each frame closes part of the remaining gap: at 0.02 seconds per frame the share is 0.02
        // * 5 = 0.1, so the model starts fast and slows as it nears the target.
        model.setPosition(
            platform::Lerp(model.position(), targetPos->position(), time().deltaTime * kBringRate));
    }
}

// Reads the cached list, so callers refresh purchasedItemList first, as GunsResetPostion() and
// step() do. Buy() never lists ammunition packs, so they stay buyable.
bool Store::owns(int item) const {
    return listed(purchasedItemList, item);
}

// A result of -1 means no price: Buy() refuses it and ShowPrice() prints 0 instead.
int Store::itemPrice(int item) const {
    return item >= 0 && item < static_cast<int>(price.size())
               ? price[static_cast<std::size_t>(item)]
               : -1;
}

void Store::ShowPrice() {
    const bool buyable = !owns(index);
    setShown(buyButton, buyable);
    setShown(pricePannel, buyable);
    if (buyable) {
        setText(priceText, std::to_string(std::max(itemPrice(index), 0)));
    }
}

// Puts each model that has a rest pose back at it, undoing the spin and slide that Update() gave
// the one on show. Models beyond the shorter list stay where they are.
void Store::ResetItems() {
    const std::size_t count = std::min(Items.size(), ItemsPos.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (Items[i] && ItemsPos[i]) {
            Items[i]->transform().SetPositionAndRotation(ItemsPos[i]->position(),
                                                         ItemsPos[i]->rotation());
        }
    }
}

void Store::GunsResetPostion() {
    if (!weaponController) {
        // The player is placed after the store starts; its weapons are found when it opens.
        for (WeaponController* weapons : world().FindObjectsOfType<WeaponController>()) {
            if (weapons->isPlayer) {
                weaponController = weapons;
            }
        }
    }
    setShown(MainCamera, false);
    setShown(weaponCamera, true);
    purchasedItemList = Data::Instance().GetPurchaseItemList();
    index = 0;
    ShowPrice();
    ResetItems();
}

void Store::step(int by) {
    const int last = static_cast<int>(Items.size()) - 1;
    index += by;
    // Pressing past either end restores the index and changes nothing else, so the model on show
    // is not sent back to its rest pose.
    if (index > last || index < 0) {
        index = std::clamp(index, 0, std::max(last, 0));
        return;
    }
    if (imageDetail && index < static_cast<int>(sprit_Detail.size())) {
        imageDetail->sprite = sprit_Detail[static_cast<std::size_t>(index)];
    }
    platform::Log::Info(std::to_string(index));
    ResetItems();
    purchasedItemList = Data::Instance().GetPurchaseItemList();
    ShowPrice();
    clickSound(soundManager);
}

void Store::nextButton() {
    step(1);
}

void Store::PreviousButton() {
    step(-1);
}

void Store::offerGunSwitch() {
    if (platform::TouchController* touch = touchControl.get()) {
        touch->setHidden(WeaponController::kSwitchToGunZone, false);
        touch->setButtonEnabled(WeaponController::kSwitchToGunZone, true);
    }
}

void Store::Buy() {
    Data& data = Data::Instance();
    const int cost = itemPrice(index);
    // The refusals come before any change, so coins and lists stay untouched unless the purchase
    // goes through. A balance equal to the cost is enough: 200 coins buy an item of 200 and leave
    // 0.
    if (cost < 0) {
        platform::Log::Warning("Store: item " + std::to_string(index) + " has no price");
    } else if (index < kGuns && listed(data.GetPurchaseItemList(), index)) {
        // The buy button is hidden for an owned gun; a second purchase would charge again
        // and list the gun twice.
        platform::Log::Warning("Store: gun " + std::to_string(index) + " is already owned");
    } else if (data.GetCoins() < cost) {
        setShown(errorPannel, true);
    } else {
        data.SetCoins(data.GetCoins() - cost);
        if (index >= kGuns) {
            // Item 6 is pack 1 and adds 500.
            const int pack = index - kGuns;
            if (pack < static_cast<int>(std::size(kPackAmmo))) {
                GlobalConstant::ammoCount += kPackAmmo[pack];
            }
            if (!purcaseItemindexList.empty()) {
                offerGunSwitch();
            }
        } else {
            setShown(buyButton, false);
            setShown(pricePannel, false);
            data.SetGuns(index);
            offerGunSwitch();
            // The saved list is read again before appending, so entries saved since Start() are
            // kept when the whole list is written back.
            purcaseItemindexList = data.GetPurchaseItemList();
            purcaseItemindexList.push_back(index);
            data.SetPurchasedItemList(purcaseItemindexList);
            GlobalConstant::isbuyItem = true;
            purchasedItemList = data.GetPurchaseItemList();
            // With no controller found, the gun is still saved and only this hand-over is skipped.
            if (WeaponController* weapons = weaponController.get()) {
                weapons->purchaseWeaponList = purchasedItemList;
                weapons->CurrentWeapon = purchasedItemList.front();
            }
            GlobalConstant::ammoCount += kAmmoWithAGun;
        }
    }
    clickSound(soundManager);
}

void Store::CancelBtn() {
    setShown(errorPannel, false);
    clickSound(soundManager);
}

void Store::WatchVideo() {
    setShown(WatchVideoPannel, true);
    // While this flag is set, btnCancel in WatchVideoStore shows the gun store again and leaves
    // the pause state and time scale alone.
    GlobalConstant::isGunStor = true;
    setShown(gunStor, false);
}

// Undoes the camera swap of GunsResetPostion(). That method does not touch weaponMenu or
// MainControl, so their switch on opening has to happen elsewhere.
void Store::Close() {
    setShown(weaponCamera, false);
    setShown(MainCamera, true);
    setShown(weaponMenu, false);
    setShown(MainControl, true);
    GlobalConstant::isOnGunShopingPoint = false;
    ResetItems();
    clickSound(soundManager);
}

const platform::OperationTable* Store::operations() const {
    static const platform::OperationTable table{
        {"nextButton", &Store::nextButton},
        {"PreviousButton", &Store::PreviousButton},
        {"Buy", &Store::Buy},
        {"CancelBtn", &Store::CancelBtn},
        {"WatchVideo", &Store::WatchVideo},
        {"Close", &Store::Close},
        {"GunsResetPostion", &Store::GunsResetPostion},
    };
    return &table;
}

}  // namespace game
