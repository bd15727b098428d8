/*
 * Touches one input device after another and checks that the prompt's caption names the last one
 * used. Each case presses, steps, releases and steps again before the caption is read, so the text
 * also has to survive the release.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/frontend/ShortcutKey.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/WorldFixture.h"

namespace {

// The gun-shop prompt names the input of the device the player touched last.
class ShortcutCaption : public testing_support::WorldFixture {
  protected:
    ShortcutCaption() {
        world.addHook(platform::FramePhase::Input, [this] { input.beginFrame(); });
        platform::ui::UiSystem::install(world);
        platform::GameObject& prompt = world.CreateGameObject("btnGunShop");
        auto& text = prompt.AddComponent<platform::ui::Text>();
        auto& shortcut = world.CreateGameObject("Canvas").AddComponent<game::ShortcutKey>();
        // The shortcut sits on a different object from the prompt and is tied to it by this name
        // and by the pointer to its text.
        shortcut.buttonName = prompt.name();
        shortcut.caption = &text;
        shortcut.keyboardCaption = "GUN SHOP (G)";
        shortcut.gamepadCaption = "GUN SHOP (Y)";
        caption = &text;
    }

    platform::Input& input = world.services().emplace<platform::Input>();
    platform::ui::Text* caption = nullptr;
};

TEST_F(ShortcutCaption, FollowsTheDeviceInUse) {
    struct Case {
        const char* device;
        std::function<void(platform::Input&, bool)> touch;
        const char* caption;
    };
    // The rows go from gamepad to keyboard and back, so each expects a different caption from the
    // row before and a caption that never changed would fail.
    const Case cases[] = {
        {"a stick pushed",
         [](platform::Input& in, bool on) {
             in.setGamepadAxis(platform::GamepadAxis::LeftX, on ? 1.0f : 0.0f);
         },
         "GUN SHOP (Y)"},
        {"a key pressed",
         [](platform::Input& in, bool down) { in.setKey(platform::KeyCode::W, down); },
         "GUN SHOP (G)"},
        {"a pad button pressed",
         [](platform::Input& in, bool down) {
             in.setGamepadButton(platform::GamepadButton::DPadUp, down);
         },
         "GUN SHOP (Y)"},
    };
    for (const Case& c : cases) {
        c.touch(input, true);
        step();
        // Letting go, such as the stick returning to 0, must not switch the caption to the other
        // device.
        c.touch(input, false);
        step();
        EXPECT_EQ(caption->text, c.caption) << c.device;
    }
}

}  // namespace
