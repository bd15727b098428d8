/*
 * Feeds simulated keys and gamepad buttons to a menu navigation component and checks which control
 * is selected, which buttons are pressed and when the selection frame shows. A tap fills a list of
 * held inputs, the Input-phase hook copies that list into the input service during the next step,
 * and the buttons' click handlers append to `pressed`. Each test takes one step before its first
 * check, so that navigation has run once and has a selection.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/frontend/MenuNavigation.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/WorldFixture.h"

namespace {

using platform::GameObject;
using platform::KeyCode;

// A screen of three buttons in a row and a dialog with two that opens over them, driven by
// keys and gamepad buttons held for one frame.
class MenuKeys : public testing_support::WorldFixture {
  protected:
    // Everything is wired here because the members below already exist when the body runs. The
    // hook reads `keys` and `pad` anew each frame.
    MenuKeys() {
        world.addHook(platform::FramePhase::Input, [this] {
            input.beginFrame();
            // Each listed key is written every frame, false as well as true, so clearing `keys` is
            // enough to release it. A test that taps a key missing from this list would have no
            // effect.
            for (KeyCode key : {KeyCode::Up, KeyCode::Down, KeyCode::Left, KeyCode::Right,
                                KeyCode::Return, KeyCode::Escape}) {
                input.setKey(key, std::find(keys.begin(), keys.end(), key) != keys.end());
            }
            using platform::GamepadButton;
            for (GamepadButton button : {GamepadButton::A, GamepadButton::B,
                                         GamepadButton::DPadLeft, GamepadButton::DPadRight}) {
                input.setGamepadButton(button,
                                       std::find(pad.begin(), pad.end(), button) != pad.end());
            }
        });
        platform::ui::UiSystem::install(world);
        canvas.AddComponent<platform::ui::RectTransform>().stretch();
        canvas.AddComponent<platform::ui::Canvas>();
        // Centres fall at x = -300, 0 and 300; with buttons 200 wide that leaves gaps of 100.
        for (int i = 0; i < 3; ++i) {
            button(canvas, "Item" + std::to_string(i), {-300.0f + 300.0f * i, 0.0f});
        }
        // Created after the row, so it lies on top of it.
        dialog = &world.CreateGameObject("Dialog", &canvas.transform());
        dialog->AddComponent<platform::ui::RectTransform>().sizeDelta = {700, 400};
        dialog->AddComponent<platform::ui::Image>();
        button(*dialog, "Yes", {-150, -100});
        button(*dialog, "No", {150, -100});
        dialog->SetActive(false);
        // Both names are on the one canvas. With the dialog open the back keys press No; with it
        // closed they reach Item0.
        navigation.backButtons = {"No", "Item0"};
    }

    // The handler records the name it is handed, so `pressed` holds the clicks in the order they
    // happened.
    void button(GameObject& parent, const std::string& name, platform::Vector2 centre) {
        GameObject& object = world.CreateGameObject(name, &parent.transform());
        auto& rect = object.AddComponent<platform::ui::RectTransform>();
        rect.sizeDelta = {200, 80};
        rect.anchoredPosition = centre;
        object.AddComponent<platform::ui::Image>();
        object.AddComponent<platform::ui::Button>().onClick = [this](const std::string& n) {
            pressed.push_back(n);
        };
    }

    // Holds `key` for one frame, then lets it go for one.
    void tap(KeyCode key) {
        // The hook reads the list during the step, so it must be filled first. The second step,
        // with the list empty, lets the next tap of the same key count as a new press.
        keys = {key};
        step();
        keys.clear();
        step();
    }
    void tap(platform::GamepadButton button) {
        pad = {button};
        step();
        pad.clear();
        step();
    }

    // An empty string stands for no selection, so a failed check prints a name instead of
    // following a null pointer.
    std::string selectedName() const {
        const auto* control = navigation.selected();
        return control ? control->gameObject().name() : "";
    }

    // Declaration order matters: the input service and the canvas are built before the navigation
    // component, which is added to that canvas.
    platform::Input& input = world.services().emplace<platform::Input>();
    std::vector<KeyCode> keys;
    std::vector<platform::GamepadButton> pad;
    std::vector<std::string> pressed;
    GameObject& canvas = world.CreateGameObject("Canvas");
    // Null until the constructor body, because the dialog has to be created after the row.
    GameObject* dialog = nullptr;
    game::MenuNavigation& navigation = canvas.AddComponent<game::MenuNavigation>();
};

TEST_F(MenuKeys, ArrowsAndTheDPadMoveTheSelectionAndReturnOrAPressIt) {
    step();
    EXPECT_EQ(selectedName(), "Item0");
    tap(KeyCode::Right);
    EXPECT_EQ(selectedName(), "Item1");
    tap(platform::GamepadButton::DPadRight);
    EXPECT_EQ(selectedName(), "Item2");
    tap(KeyCode::Right);
    EXPECT_EQ(selectedName(), "Item2") << "nothing further right";
    // Return presses Item2, Left moves back to Item1 and A presses that, which gives the order
    // checked below.
    tap(KeyCode::Return);
    tap(KeyCode::Left);
    tap(platform::GamepadButton::A);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Item2", "Item1"}));
    EXPECT_NE(world.Find("SelectionFrame"), nullptr);
}

TEST_F(MenuKeys, AnOpenDialogKeepsTheSelectionAndEscapePressesItsBackButton) {
    step();
    dialog->SetActive(true);
    step();
    EXPECT_EQ(selectedName(), "Yes");
    tap(KeyCode::Up);
    EXPECT_EQ(selectedName(), "Yes") << "the row below the dialog is covered";
    tap(KeyCode::Escape);
    EXPECT_EQ(pressed, (std::vector<std::string>{"No"}));
    // The click handlers only record names, so pressing No leaves the dialog open and the test
    // closes it itself.
    dialog->SetActive(false);
    step();
    tap(platform::GamepadButton::B);
    EXPECT_EQ(pressed, (std::vector<std::string>{"No", "Item0"}));
}

TEST_F(MenuKeys, AScreenHoldingTheKeysHidesTheFrameUntilItLetsGo) {
    step();
    tap(KeyCode::Right);
    // The pointer is kept so that the same object is seen hidden and then shown again.
    GameObject* frame = world.Find("SelectionFrame");
    ASSERT_NE(frame, nullptr);
    input.holdForScreen(true);
    step();
    EXPECT_FALSE(frame->activeSelf());
    input.holdForScreen(false);
    step();
    EXPECT_TRUE(frame->activeSelf());
    // The selection outlives the hold: it is still where the single Right put it.
    EXPECT_EQ(selectedName(), "Item1");
}

}  // namespace
