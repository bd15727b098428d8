/*
 * Browses and buys in the gun store, and checks coins, the owned list, live ammunition and the
 * touch zone that offers the gun. The first five items are guns, which can be bought once, join
 * the saved list in purchase order and bring ammunition; the last three are packs, which can be
 * bought repeatedly. Every purchase acts on the item at the current index, so tests go through
 * showItem before buying. The switch zone is offered only to a player who owns a gun, whether the
 * purchase was a gun or a pack.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/player/guns/WeaponController.h"
#include "game/state/Data.h"
#include "game/state/GlobalConstant.h"
#include "game/stores/Store.h"
#include "platform/kits/TouchController.h"
#include "tests/support/GameFixture.h"

using game::Data;
using game::GlobalConstant;
using game::Store;

namespace {

// Taken from the controller, so the layout built here follows it if the zone's index changes.
constexpr int kSwitchZone = game::WeaponController::kSwitchToGunZone;

// A gun store of five guns and three ammunition packs, with its buttons, the touch layout
// whose zone 2 switches to the gun (hidden while the player owns none) and the player's
// weapon controller.
class GunStore : public testing_support::GameFixture {
  protected:
    GunStore() {
        // Items 0 to 4 are the guns and 5 to 7 the packs. Name, object and price share one index,
        // so the three lists must keep the same length and order.
        for (int i = 0; i < 8; ++i) {
            store.Items.push_back(&world.CreateGameObject("Item" + std::to_string(i)));
            store.ItemName.push_back("Item " + std::to_string(i));
        }
        store.price = {100, 200, 300, 400, 500, 50, 200, 350};
        store.errorPannel = &errorPanel;
        store.buyButton = &buyButton;
        store.pricePannel = &pricePanel;
        for (int i = 0; i < 4; ++i) {
            platform::TouchZone zone;
            zone.name = "Zone" + std::to_string(i);
            // The switch zone starts both hidden and disabled, as for a player without a gun; the
            // other zones start in the opposite state.
            zone.hide = i == kSwitchZone;
            zone.enableButton = i != kSwitchZone;
            touch.addZone(zone);
        }
        store.touchControl = &touch;
        store.weaponController = &weapons;
        errorPanel.SetActive(false);
    }

    // Opens the store and steps to `item`.
    void showItem(int item) {
        // Returns to item 0 first, so the number of steps equals the wanted index whatever was
        // shown before. Item must be 0 to 7, as stepping stops at the last one.
        store.GunsResetPostion();
        for (int i = 0; i < item; ++i) {
            store.nextButton();
        }
    }

    bool switchOffered() const {
        // Both flags have to change: a visible but disabled zone, or an enabled but hidden one,
        // does not count as offered.
        return !touch.zone(kSwitchZone)->hide && touch.zone(kSwitchZone)->enableButton;
    }

    platform::GameObject& errorPanel = world.CreateGameObject("errorPannel");
    platform::GameObject& buyButton = world.CreateGameObject("buyButton");
    platform::GameObject& pricePanel = world.CreateGameObject("pricePannel");
    platform::TouchController& touch =
        world.CreateGameObject("Touch").AddComponent<platform::TouchController>();
    game::WeaponController& weapons =
        world.CreateGameObject("Weapons").AddComponent<game::WeaponController>();
    // Added last but wired in the constructor body, by which time all the members above exist.
    Store& store = world.CreateGameObject("GunStore").AddComponent<Store>();
};

TEST_F(GunStore, WithNoCoinsEveryPurchaseShowsTheErrorAndChangesNothing) {
    step();
    for (int item = 0; item < 8; ++item) {
        // Hides the error from the previous item, so each purchase has to raise its own.
        errorPanel.SetActive(false);
        showItem(item);
        store.Buy();
        EXPECT_TRUE(errorPanel.activeSelf()) << item;
    }
    EXPECT_EQ(Data::Instance().GetCoins(), 0);
    EXPECT_TRUE(Data::Instance().GetPurchaseItemList().empty());
    EXPECT_EQ(GlobalConstant::ammoCount, 0);
    EXPECT_FALSE(switchOffered());
}

TEST_F(GunStore, GunsJoinTheOwnedListInPurchaseOrderAndTheFirstBoughtIsCurrent) {
    Data::Instance().SetCoins(1000);
    step();
    // Buys gun 3 before gun 1, so a list sorted by index would differ from one in purchase order.
    showItem(3);
    store.Buy();
    EXPECT_EQ(GlobalConstant::ammoCount, Store::kAmmoWithAGun);
    EXPECT_TRUE(switchOffered());
    EXPECT_FALSE(buyButton.activeSelf());
    showItem(1);
    store.Buy();
    EXPECT_EQ(Data::Instance().GetPurchaseItemList(), (std::vector<int>{3, 1}));
    EXPECT_EQ(Data::Instance().GetGuns(), 1);
    // The second purchase must not take over: gun 3 stays current because it is first in the list.
    EXPECT_EQ(weapons.CurrentWeapon, 3);
    EXPECT_EQ(weapons.purchaseWeaponList, (std::vector<int>{3, 1}));
    // Gun 3 costs 400 and gun 1 costs 200, which leaves 400.
    EXPECT_EQ(Data::Instance().GetCoins(), 1000 - 400 - 200);
    EXPECT_EQ(GlobalConstant::ammoCount, 2 * Store::kAmmoWithAGun);
    EXPECT_TRUE(GlobalConstant::isbuyItem);
}

TEST_F(GunStore, AnOwnedGunShowsNoPriceAndCannotBeBoughtAgain) {
    // Ownership is written straight to the save before the first step, as if the gun came from an
    // earlier play.
    Data::Instance().SetPurchasedItemList(std::vector<int>{2});
    Data::Instance().SetCoins(1000);
    step();
    showItem(2);
    EXPECT_FALSE(buyButton.activeSelf());
    EXPECT_FALSE(pricePanel.activeSelf());
    // The 1000 coins would cover the 300 for gun 2, so it is ownership and not the balance that
    // stops this purchase.
    store.Buy();
    EXPECT_EQ(Data::Instance().GetCoins(), 1000);
    EXPECT_EQ(Data::Instance().GetPurchaseItemList(), (std::vector<int>{2}));
    // Gun 3 is not owned, so the buy button hidden for gun 2 has to come back.
    store.nextButton();
    EXPECT_TRUE(buyButton.activeSelf());
}

TEST_F(GunStore, AmmunitionPacksAddTheirAmmunitionAndOfferTheGunOnlyToAnOwner) {
    struct Case {
        int item;
        int ammo;
    };
    const Case packs[] = {{5, 100}, {6, 500}, {7, 1000}};
    for (const Case& pack : packs) {
        // Exactly the price, and that is enough here, unlike character selection, which asks for
        // one coin more.
        Data::Instance().SetCoins(store.price[static_cast<std::size_t>(pack.item)]);
        // Cleared for each pack, so the count afterwards is that pack's own ammunition and not a
        // running total.
        GlobalConstant::ammoCount = 0;
        showItem(pack.item);
        EXPECT_TRUE(buyButton.activeSelf());
        store.Buy();
        EXPECT_EQ(GlobalConstant::ammoCount, pack.ammo) << pack.item;
        EXPECT_EQ(Data::Instance().GetCoins(), 0) << "a balance equal to the price buys";
        EXPECT_FALSE(switchOffered());
    }
    // Bought ammunition stays live until the next write-back.
    EXPECT_EQ(Data::Instance().getAmmo(), 0);
}

TEST_F(GunStore, AmmunitionBoughtByAGunOwnerOffersTheSwitchToTheGun) {
    Data::Instance().SetPurchasedItemList(std::vector<int>{0});
    // Just the price of item 5, the smallest pack. With gun 0 already owned, buying rounds is
    // enough to offer the switch.
    Data::Instance().SetCoins(50);
    step();
    showItem(5);
    store.Buy();
    EXPECT_TRUE(switchOffered());
}

TEST_F(GunStore, SteppingPastEitherEndChangesNothing) {
    step();
    store.GunsResetPostion();
    store.PreviousButton();
    EXPECT_EQ(store.index, 0);
    showItem(7);
    // Already on item 7, the last one, so the index must stay there and not wrap to 0.
    store.nextButton();
    EXPECT_EQ(store.index, 7);
}

TEST_F(GunStore, OpeningSwapsToTheWeaponCameraAndClosingGivesTheGameBack) {
    auto& mainCamera = world.CreateGameObject("MainCamera");
    auto& weaponCamera = world.CreateGameObject("WeaponCamera");
    auto& menu = world.CreateGameObject("WeaponMenu");
    auto& controls = world.CreateGameObject("MainControl");
    store.MainCamera = &mainCamera;
    store.weaponCamera = &weaponCamera;
    store.weaponMenu = &menu;
    store.MainControl = &controls;
    step();
    // Moves off item 0, so that reopening has an index to reset.
    showItem(4);
    store.GunsResetPostion();
    EXPECT_EQ(store.index, 0);
    EXPECT_FALSE(mainCamera.activeSelf());
    EXPECT_TRUE(weaponCamera.activeSelf());
    // Raised by hand so that the check after Close can see it cleared.
    GlobalConstant::isOnGunShopingPoint = true;
    store.Close();
    EXPECT_TRUE(mainCamera.activeSelf());
    EXPECT_FALSE(weaponCamera.activeSelf());
    EXPECT_FALSE(menu.activeSelf());
    EXPECT_TRUE(controls.activeSelf());
    EXPECT_FALSE(GlobalConstant::isOnGunShopingPoint);
}

}  // namespace
