/*
 * Presses the in-game shop's buttons and checks what each purchase does to coins, health,
 * ammunition and the message panels. Coins are kept in Data, while health and ammunition are live
 * values in GlobalConstant; buying a pack also writes the ammunition to Data at once. The other
 * tests cover the HUD labels, the pause that lasts while the shop is open, and focus changes that
 * save the live ammunition. Those saves depend on order: until the live count holds the carried
 * rounds, writing it back would destroy the saved ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/state/Data.h"
#include "game/state/GlobalConstant.h"
#include "game/stores/GamePlayStore.h"
#include "platform/ui/Text.h"
#include "tests/support/GameFixture.h"

using game::Data;
using game::GlobalConstant;

namespace {

// The in-game shop with its messages, its HUD labels and two packs.
class InGameShop : public testing_support::GameFixture {
  protected:
    InGameShop() {
        // Prices and strengths pair up by index: pack 0 costs 100 and gives 30 rounds, pack 1
        // costs 250 and gives 90.
        shop.priceItem = {100, 250};
        shop.itemStrength = {30, 90};
        shop.notEnoghMoneyPannel = &noMoney;
        shop.playerHeatlhNofiy = &healthFine;
        shop.purchaseMsg = &done;
        shop.gameplayStore = &panel;
        shop.mainPannel = &hud;
        shop.ammoText = &ammoLabel;
        shop.moneyText = &moneyLabel;
        for (platform::GameObject* message : {&noMoney, &healthFine, &done}) {
            message->SetActive(false);
        }
    }

    // Which message the last purchase left showing.
    std::string message() const {
        // The panels are tried in a fixed order, so if two are showing the earlier one is
        // reported. Hide all three before a purchase to read only its own result.
        if (noMoney.activeSelf()) {
            return "no money";
        }
        if (healthFine.activeSelf()) {
            return "health fine";
        }
        return done.activeSelf() ? "bought" : "none";
    }

    platform::GameObject& noMoney = world.CreateGameObject("NotEnoughMoney");
    platform::GameObject& healthFine = world.CreateGameObject("HealthFine");
    platform::GameObject& done = world.CreateGameObject("Purchased");
    // Must stay declared above shop, which is added to this object: members are initialised in
    // declaration order.
    platform::GameObject& panel = world.CreateGameObject("GamePlayStore");
    platform::GameObject& hud = world.CreateGameObject("MainPanel");
    platform::ui::Text& ammoLabel =
        world.CreateGameObject("Ammo").AddComponent<platform::ui::Text>();
    platform::ui::Text& moneyLabel =
        world.CreateGameObject("Money").AddComponent<platform::ui::Text>();
    game::GamePlayStore& shop = panel.AddComponent<game::GamePlayStore>();
};

struct Refill {
    const char* button;  // refill name, or "btnHealth" for the quick refill
    int coins;
    float health;
    int coinsAfter;
    float healthAfter;
    const char* message;
};

// A refill sets health to its value, never adds, and charges nothing when not needed.
TEST_F(InGameShop, HealthRefillsChargeOnlyWhenTheyRaiseHealth) {
    // The rows fix price and level together. Full from 2000 coins leaves 500, so it costs 1500,
    // and Quater at health 24 ends at 25, not 49. A balance equal to the price is enough, as 500
    // for Quater and 50 for btnHealth show. Double is no known refill, so it changes nothing and
    // shows no message.
    const Refill cases[] = {
        {"Quater", 499, 10.0f, 499, 10.0f, "no money"},
        {"Quater", 500, 24.0f, 0, 25.0f, "bought"},
        {"Quater", 500, 10.0f, 0, 25.0f, "bought"},
        {"Quater", 500, 25.0f, 500, 25.0f, "health fine"},
        {"Half", 900, 49.0f, 0, 50.0f, "bought"},
        {"Full", 1499, 1.0f, 1499, 1.0f, "no money"},
        {"Full", 2000, 99.0f, 500, 100.0f, "bought"},
        {"btnHealth", 49, 10.0f, 49, 10.0f, "no money"},
        {"btnHealth", 50, 99.0f, 0, 100.0f, "bought"},
        {"btnHealth", 80, 100.0f, 80, 100.0f, "health fine"},
        {"Double", 5000, 10.0f, 5000, 10.0f, "none"},
    };
    step();
    for (const Refill& c : cases) {
        // Clears the previous row's message; otherwise the Double row, which expects none, would
        // still see the one before it.
        for (platform::GameObject* m : {&noMoney, &healthFine, &done}) {
            m->SetActive(false);
        }
        Data::Instance().SetCoins(c.coins);
        GlobalConstant::playerHealth = c.health;
        const std::string button = c.button;
        if (button == "btnHealth") {
            shop.BtnClick(button);
        } else {
            shop.HealthitemBtnClick(button);
        }
        // Built from the row's starting values, since the live ones have already changed by the
        // time a check fails.
        const std::string where =
            button + " with " + std::to_string(c.coins) + " coins at " + std::to_string(c.health);
        EXPECT_EQ(Data::Instance().GetCoins(), c.coinsAfter) << where;
        EXPECT_EQ(GlobalConstant::playerHealth, c.healthAfter) << where;
        EXPECT_EQ(message(), c.message) << where;
    }
}

TEST_F(InGameShop, APackAddsItsAmmunitionAndSavesTheCountAtOnce) {
    Data::Instance().SetCoins(300);
    GlobalConstant::ammoCount = 5;
    step();
    // Pack 1 takes 250 of the 300 coins and adds 90 rounds to the 5 held, leaving 50 coins and 95
    // rounds.
    shop.itemBtnClick(1);
    EXPECT_EQ(GlobalConstant::ammoCount, 95);
    EXPECT_EQ(Data::Instance().getAmmo(), 95);
    EXPECT_EQ(Data::Instance().GetCoins(), 50);
    EXPECT_EQ(message(), "bought");
    // The 50 coins left do not cover the 100 for pack 0, so the count must stay at 95.
    shop.itemBtnClick(0);
    EXPECT_TRUE(noMoney.activeSelf());
    EXPECT_EQ(GlobalConstant::ammoCount, 95);
    // Only indices 0 and 1 exist; any other has to end in a log line instead of a read past the
    // lists.
    shop.itemBtnClick(7);
    EXPECT_TRUE(logged("no ammunition pack 7"));
}

TEST_F(InGameShop, TheFirstFrameWritesBothLabelsEvenAtZero) {
    // Both values are already zero, so a shop that waited for a change before writing would leave
    // the labels without their text.
    step();
    EXPECT_EQ(ammoLabel.text, "0");
    EXPECT_EQ(moneyLabel.text, "0");
    GlobalConstant::ammoCount = 12;
    // The money label follows this live total; the test leaves the saved coins alone.
    GlobalConstant::totalMoney = 70;
    step();
    EXPECT_EQ(ammoLabel.text, "12");
    EXPECT_EQ(moneyLabel.text, "70");
}

TEST_F(InGameShop, OpeningPausesTheGameAndClosingResumesIt) {
    step();
    shop.BtnClick("btnInGamePannel");
    EXPECT_TRUE(GlobalConstant::isPause);
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(hud.activeSelf());
    // Shown by hand so that closing has a leftover message to hide.
    done.SetActive(true);
    shop.BtnClick("btnCancel");
    EXPECT_FALSE(GlobalConstant::isPause);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(hud.activeSelf());
    EXPECT_FALSE(done.activeSelf());
}

TEST_F(InGameShop, FocusChangesSaveTheLiveAmmunitionOnlyOnceItHoldsTheCarriedRounds) {
    // The window gains focus as the scene loads, before anything has moved the 300 saved
    // rounds into the live count, which still holds what a launch or an earlier play left.
    Data::Instance().SetAmmo(300);
    GlobalConstant::ammoCount = 0;
    bool hudStarted = false;
    // Captured by reference, so setting hudStarted further down changes the answer the shop gets
    // without assigning the callback again.
    shop.carriedAmmoIsLive = [&hudStarted] { return hudStarted; };
    world.setApplicationFocus(true);
    step();
    // The shop has started by now, but the callback still answers false, so the live 0 must not
    // replace the saved 300.
    world.setApplicationFocus(false);
    EXPECT_EQ(Data::Instance().getAmmo(), 300);

    hudStarted = true;
    GlobalConstant::ammoCount = 33;
    world.setApplicationFocus(false);
    EXPECT_EQ(Data::Instance().getAmmo(), 33);
}

TEST_F(InGameShop, WithoutTheHudToAskTheShopSavesFromItsOwnStart) {
    // No callback is set here, so the shop's own start decides: focus before the first step leaves
    // 300 alone, and focus after it saves the live 33.
    Data::Instance().SetAmmo(300);
    world.setApplicationFocus(true);  // awake, not yet started
    EXPECT_EQ(Data::Instance().getAmmo(), 300);
    step();
    GlobalConstant::ammoCount = 33;
    world.setApplicationFocus(false);
    EXPECT_EQ(Data::Instance().getAmmo(), 33);
}

}  // namespace
