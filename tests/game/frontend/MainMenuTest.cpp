/*
 * Tests the main menu by clicking its buttons by name and checking which panels are active, what
 * the saved data holds and what the screen settings became. The Menu fixture wires one menu to its
 * panels and a screen of known memory, while the saved values go through the shared Data instance.
 * A step comes before the first click so that the menu has started. The quality choice by memory
 * and the full-screen key are separate components tested beside it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/frontend/FullScreenOption.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/SystemMemoryManager.h"
#include "game/state/Data.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "tests/support/GameFixture.h"

using game::Data;

namespace {

TEST(QualityByMemory, FollowsTheMemoryBands) {
    struct Case {
        int memoryMb;
        int level;
    };
    // Each band includes its upper limit: 1500 is still level 0 and 2048 still level 1, while one
    // megabyte more moves up a level. A reported size of 0 gets the lowest level.
    const Case cases[] = {{0, 0}, {1500, 0}, {1501, 1}, {2048, 1}, {2049, 2}, {16000, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(game::SystemMemoryManager::qualityForMemory(c.memoryMb), c.level) << c.memoryMb;
    }
}

// The menu with its panels, on a screen of known memory.
class Menu : public testing_support::GameFixture {
  protected:
    Menu() {
        // 1800 lies in the middle band (1501 to 2048), which is why the memory manager test
        // expects level 1.
        screen.systemMemorySizeMb = 1800;
        menu.mainMenu = &mainPanel;
        menu.settingPannel = &settings;
        menu.selectionPannel = &selectionPanel;
        menu.lostDataPannel = &lostData;
        for (platform::GameObject* panel : {&settings, &selectionPanel, &lostData}) {
            panel->SetActive(false);
        }
    }

    // These references are set up in the order they are declared, after the base fixture has made
    // the world and before the constructor body uses them.
    platform::Screen& screen = world.services().emplace<platform::Screen>();
    platform::GameObject& mainPanel = world.CreateGameObject("MainMenu");
    platform::GameObject& settings = world.CreateGameObject("Settings");
    platform::GameObject& selectionPanel = world.CreateGameObject("Selection");
    platform::GameObject& lostData = world.CreateGameObject("LostData");
    game::MainMenu& menu = world.CreateGameObject("Menu").AddComponent<game::MainMenu>();
};

TEST_F(Menu, PlayThenNoLeavesTheSavedDataAndTheMenuAsTheyWere) {
    Data::Instance().SetCoins(900);
    Data::Instance().SetAmmo(40);
    Data::Instance().SetPurchasedItemList(std::vector<int>{2});
    step();
    // With progress saved, play only opens the warning panel; nothing is erased until the answer.
    menu.BtnClick("btnPlay");
    EXPECT_TRUE(lostData.activeSelf());
    menu.BtnClick("btnNo");
    EXPECT_FALSE(lostData.activeSelf());
    EXPECT_TRUE(mainPanel.activeSelf());
    EXPECT_EQ(Data::Instance().GetCoins(), 900);
    EXPECT_EQ(Data::Instance().getAmmo(), 40);
    EXPECT_EQ(Data::Instance().GetPurchaseItemList(), (std::vector<int>{2}));
    EXPECT_EQ(platform::Log::countContaining("interstitial"), 2u);
}

TEST_F(Menu, YesErasesCoinsGunsAndAmmunitionButKeepsTheCharacters) {
    Data::Instance().SetCoins(900);
    Data::Instance().SetAmmo(40);
    Data::Instance().SetPurchasedItemList(std::vector<int>{2});
    Data::Instance().SetPurchasedPlayer(3);
    Data::Instance().SetFirstTimeRun(1);
    step();
    menu.BtnClick("btnPlay");
    menu.BtnClick("btnYes");
    EXPECT_EQ(Data::Instance().GetCoins(), 0);
    EXPECT_EQ(Data::Instance().getAmmo(), 0);
    EXPECT_TRUE(Data::Instance().GetPurchaseItemList().empty());
    // The bought character and the intro flag outlive a new game, so erasing must clear chosen
    // values and not the whole store.
    EXPECT_EQ(Data::Instance().GetPurchasedPlayer(), 3);
    EXPECT_EQ(Data::Instance().GetFirestTimeRun(), 1);
    EXPECT_TRUE(selectionPanel.activeSelf());
    EXPECT_FALSE(mainPanel.activeSelf());
    EXPECT_FALSE(lostData.activeSelf());
}

// Continue is offered only with saved progress that a new game would erase; characters
// bought and the intro seen stay across a new game, so they alone leave nothing to continue.
TEST_F(Menu, ContinueShowsOnlyWithProgressToContinue) {
    struct Case {
        const char* saved;
        std::function<void()> save;
        bool shown;
    };
    // The gun case saves a list holding only item 0, so a list counts as progress by having an
    // entry, whatever the entry's value.
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a character and the intro",
         [] {
             Data::Instance().SetPurchasedPlayer(3);
             Data::Instance().SetFirstTimeRun(1);
         },
         false},
        {"coins", [] { Data::Instance().SetCoins(20); }, true},
        {"ammunition", [] { Data::Instance().SetAmmo(5); }, true},
        {"a gun", [] { Data::Instance().SetPurchasedItemList(std::vector<int>{0}); }, true},
        {"story points played", [] { Data::Instance().SetStoryPoint(1); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // Without this, coins saved by one case would still be there in the next. A new menu is
        // made each time too, because the button is set when a menu starts.
        store->deleteAll();
        c.save();
        platform::GameObject& button = world.CreateGameObject("PlayPrevious");
        auto& fresh = world.CreateGameObject("FreshMenu").AddComponent<game::MainMenu>();
        fresh.continueButton = &button;
        step();
        EXPECT_EQ(button.activeSelf(), c.shown);
    }
}

TEST_F(Menu, SettingsSetTheQualityAndLeadBack) {
    step();
    menu.BtnClick("btnSetting");
    EXPECT_TRUE(settings.activeSelf());
    EXPECT_FALSE(mainPanel.activeSelf());
    // The middle level comes last on purpose: the wrongly cased name below must leave it at 1,
    // whereas a match that ignored case would set 0.
    const std::pair<const char*, int> buttons[] = {
        {"LowQuality", 0}, {"HighQuality", 2}, {"MidQuality", 1}};
    for (const auto& [button, level] : buttons) {
        // Cleared before each click, so that every button has to set it again by itself.
        screen.applyExpensiveChanges = false;
        menu.BtnClick(button);
        EXPECT_EQ(screen.qualityLevel, level) << button;
        EXPECT_TRUE(screen.applyExpensiveChanges);
    }
    menu.BtnClick("lowquality");
    EXPECT_EQ(screen.qualityLevel, 1);
    menu.BtnClick("btnBackSetting");
    EXPECT_FALSE(settings.activeSelf());
    EXPECT_TRUE(mainPanel.activeSelf());
}

TEST_F(Menu, StartKeepsTheScreenAwakeAndShowsTheMemory) {
    auto& label = world.CreateGameObject("Memory").AddComponent<platform::ui::Text>();
    menu.systemMemory = &label;
    step();
    EXPECT_TRUE(screen.neverSleep);
    EXPECT_EQ(label.text, "1800");
}

TEST_F(Menu, TheMemoryManagerPicksTheQualityOnceAtStart) {
    world.CreateGameObject("Memory").AddComponent<game::SystemMemoryManager>();
    step();
    EXPECT_EQ(screen.qualityLevel, 1);
    // A level chosen after the start must survive later frames; a manager that ran every frame
    // would put it back to 1.
    screen.qualityLevel = 2;
    step();
    EXPECT_EQ(screen.qualityLevel, 2);
}

TEST_F(Menu, F5TwiceFromAnyWindowReturnsToA1280By720Window) {
    auto& input = world.services().emplace<platform::Input>();
    bool f5Down = false;
    // The hook holds references to the test's locals, so frames may run only while this test is in
    // scope. The new input frame begins before the key's state for that frame is written.
    world.addHook(platform::FramePhase::Input, [&] {
        input.beginFrame();
        input.setKey(platform::KeyCode::F5, f5Down);
    });
    world.CreateGameObject("FullScreen").AddComponent<game::FullScreenOption>();
    screen.width = 800;
    screen.height = 600;
    for (const bool expectFull : {true, false}) {
        f5Down = true;
        step();
        // The frame with the key up makes the next press a new one; a key held down throughout
        // would be pressed only once.
        f5Down = false;
        step();
        EXPECT_EQ(screen.fullScreen, expectFull);
    }
    // Leaving full screen sets a fixed window size and does not restore the 800 by 600 it started
    // from.
    EXPECT_EQ(screen.width, 1280);
    EXPECT_EQ(screen.height, 720);
}

}  // namespace
