/*
 * Takes the character selection screen through browsing, buying, selecting and reopening, and
 * checks the saved data, models, buttons and camera target. Browsing saves the shown index at
 * once, while a purchase raises a separate saved number, the highest character unlocked, so
 * ownership is a run from character 0 and not a set. Selecting starts a loading bar that advances
 * with the frames and finally loads the gameplay scene. That scene must therefore be registered
 * before a test selects.
 */
#include <gtest/gtest.h>

#include "game/cameras/MainMenuCamera.h"
#include "game/state/Data.h"
#include "game/stores/ObjectSelection.h"
#include "platform/core/Scenes.h"
#include "platform/ui/Image.h"
#include "tests/support/GameFixture.h"

using game::Data;

namespace {

// Character selection with four characters, their viewpoints, its buttons and a loading bar,
// in a world whose build list has a gameplay scene to load.
class CharacterSelection : public testing_support::GameFixture {
  protected:
    CharacterSelection() {
        // Empty builders are enough, as the tests look only at the name of the active scene.
        world.scenes().add("Menu", [](platform::World&) {});
        world.scenes().add("GamePlay", [](platform::World&) {});
        for (int i = 0; i < 4; ++i) {
            auto& model = world.CreateGameObject("Character" + std::to_string(i));
            // Character 0 alone is visible, which matches the screen's starting index.
            model.SetActive(i == 0);
            selection.character.push_back(&model);
            auto& view = world.CreateGameObject("View" + std::to_string(i));
            // Viewpoints lie 3 units apart along x, at 0, 3, 6 and 9, so each character has its
            // own camera target.
            view.transform().setPosition({static_cast<float>(i) * 3.0f, 1.5f, -4.0f});
            selection.camePosList.push_back(&view.transform());
        }
        // Indexed like the characters; character 0 is free and counts as unlocked from the start.
        selection.price = {0, 500, 800, 1200};
        selection.mainMenuCamera = &camera;
        selection.errorPannel = &errorPanel;
        selection.buyButton = &buyButton;
        selection.pricePannel = &pricePanel;
        selection.selectButton = &selectButton;
        selection.loadingbar = &bar;
        bar.setFillAmount(0.0f);
        errorPanel.SetActive(false);
    }

    platform::GameObject& errorPanel = world.CreateGameObject("errorPannel");
    platform::GameObject& buyButton = world.CreateGameObject("buyButton");
    platform::GameObject& pricePanel = world.CreateGameObject("pricePannel");
    platform::GameObject& selectButton = world.CreateGameObject("selectButton");
    platform::ui::Image& bar = world.CreateGameObject("Bar").AddComponent<platform::ui::Image>();
    game::MainMenuCamera& camera =
        world.CreateGameObject("MenuCamera").AddComponent<game::MainMenuCamera>();
    game::ObjectSelection& selection =
        world.CreateGameObject("Selection").AddComponent<game::ObjectSelection>();
};

TEST_F(CharacterSelection, ABalanceEqualToThePriceIsRefusedAndOneMoreBuys) {
    // Exactly the price of character 1. Buying here needs strictly more than the price, so 500 is
    // refused and 501 leaves 1.
    Data::Instance().SetCoins(500);
    step();
    selection.nextButton();
    EXPECT_TRUE(buyButton.activeSelf());
    selection.Buy();
    EXPECT_TRUE(errorPanel.activeSelf());
    EXPECT_EQ(Data::Instance().GetPurchasedPlayer(), 0);
    EXPECT_EQ(Data::Instance().GetCoins(), 500);

    // Closes the panel left by the refusal, so that it is hidden when the second purchase begins.
    selection.CancelBtn();
    Data::Instance().SetCoins(501);
    selection.Buy();
    EXPECT_FALSE(errorPanel.activeSelf());
    EXPECT_EQ(Data::Instance().GetCoins(), 1);
    EXPECT_EQ(Data::Instance().GetPurchasedPlayer(), 1);
    EXPECT_TRUE(selectButton.activeSelf());
    EXPECT_FALSE(buyButton.activeSelf());
}

TEST_F(CharacterSelection, BuyingAFartherCharacterChargesItsPriceAndUnlocksTheNextInOrder) {
    // Characters 0 and 1 are unlocked, so character 3 is two places beyond the last owned one.
    Data::Instance().SetPurchasedPlayer(1);
    Data::Instance().SetCoins(2000);
    step();
    for (int i = 0; i < 3; ++i) {
        selection.nextButton();
    }
    EXPECT_EQ(Data::Instance().GetPlayer(), 3);
    EXPECT_TRUE(selection.character[3]->activeSelf());
    EXPECT_FALSE(selection.character[0]->activeSelf());
    EXPECT_EQ(camera.target.get(), selection.camePosList[3].get());
    // Charges the 1200 of the character on show, leaving 800 of 2000, but moves the unlocked
    // number one place, from 1 to 2 and not to 3.
    selection.Buy();
    EXPECT_EQ(Data::Instance().GetCoins(), 800);
    EXPECT_EQ(Data::Instance().GetPurchasedPlayer(), 2);
    EXPECT_TRUE(selectButton.activeSelf());
    selection.SelectBtn();
    // More frames than the ninety the bar needs, so the load has certainly happened.
    step(100);
    EXPECT_EQ(world.activeScene().name, "GamePlay");
    // The choice is stored apart from the unlocked number, so character 3 is still the one the
    // game will read.
    EXPECT_EQ(Data::Instance().GetPlayer(), 3);
}

TEST_F(CharacterSelection, SteppingPastEitherEndChangesNothing) {
    step();
    selection.PreviousButton();
    EXPECT_EQ(selection.index, 0);
    // Six steps over four characters: the first three reach index 3 and the rest must be ignored
    // rather than wrap round to 0.
    for (int i = 0; i < 6; ++i) {
        selection.nextButton();
    }
    EXPECT_EQ(selection.index, 3);
    EXPECT_EQ(Data::Instance().GetPlayer(), 3);
}

TEST_F(CharacterSelection, TheLoadingBarLoadsTheGameOnItsNinetiethFrame) {
    step();
    selection.SelectBtn();
    // One frame short of the load, so isLoading is still set and the old scene active; the single
    // step below completes it.
    step(89);
    EXPECT_TRUE(selection.isLoading);
    EXPECT_NE(world.activeScene().name, "GamePlay");
    step();
    EXPECT_EQ(world.activeScene().name, "GamePlay");
}

TEST_F(CharacterSelection, ReopeningShowsCharacterZeroWhileTheLastModelStaysUntilAStep) {
    Data::Instance().SetCoins(77);
    step();
    selection.nextButton();
    selection.nextButton();
    // Puts the index, the saved choice, the buttons and the camera target back to character 0 but
    // switches no model off, so character 2 is still visible.
    selection.ResetCameraPos();
    EXPECT_EQ(selection.index, 0);
    EXPECT_EQ(Data::Instance().GetPlayer(), 0);
    EXPECT_TRUE(selectButton.activeSelf());
    EXPECT_FALSE(buyButton.activeSelf());
    EXPECT_EQ(selection.t_Coins, 77);
    EXPECT_TRUE(selection.character[2]->activeSelf());
    EXPECT_EQ(camera.target.get(), selection.camePosList[0].get());
}

TEST_F(CharacterSelection, TheNavigationButtonsHideAtTheEnds) {
    auto& next = world.CreateGameObject("BtnNext");
    auto& previous = world.CreateGameObject("BtnPrevious");
    // Only this test wires the two navigation buttons; the others run with them unset, so the
    // screen has to work without them.
    selection.BtnNext = &next;
    selection.BtnPrevious = &previous;
    step();
    EXPECT_TRUE(next.activeSelf());
    EXPECT_FALSE(previous.activeSelf());
    for (int i = 0; i < 3; ++i) {
        selection.nextButton();
    }
    // Three moves reached the last character; a frame is run before the buttons are read again.
    step();
    EXPECT_FALSE(next.activeSelf());
    EXPECT_TRUE(previous.activeSelf());
}

}  // namespace
