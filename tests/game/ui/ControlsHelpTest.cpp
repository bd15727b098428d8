/*
 * Checks the help text that tells the player which control performs which action. The table test
 * hands patterns with action names in braces straight to the fill function, while the fixture test
 * puts the component on an object and reads its label after each change. There a rebinding or a
 * change of device has to reach the label on the next step, without the panel being opened again.
 */
#include <gtest/gtest.h>

#include "game/ui/ControlsHelp.h"
#include "platform/input/Input.h"
#include "tests/support/WorldFixture.h"

namespace {

using platform::ActionBindings;
using platform::BindingSlot;
using platform::BindingSource;
using platform::KeyCode;

struct FillCase {
    const char* what;
    const char* pattern;
    bool gamepad;
    const char* expected;
};

TEST(ControlsHelpText, NamesEachActionAsItIsBoundOnTheDeviceInUse) {
    ActionBindings bindings;
    // Both binds have to return something false or the test stops here, because two of the cases
    // below rest on these bindings.
    ASSERT_FALSE(
        bindings.bind("sprint", BindingSlot::Key, BindingSource::ofKey(KeyCode::RightShift)));
    ASSERT_FALSE(bindings.bind("kick", BindingSlot::Key, BindingSource{}));
    const FillCase cases[] = {
        {"defaults", "{forward} {left} {back} {right}", false, "W A S D"},
        {"rebound key", "sprint with {sprint}", false, "sprint with Right Shift"},
        {"unbound key falls to nothing", "{kick}", false, "(unbound)"},
        {"pad button", "jump with {jump}", true, "jump with A"},
        {"pad trigger", "{aim_fire} fires", true, "Right Trigger fires"},
        {"no pad input bound", "{forward}", true, "(unbound)"},
        {"unknown name kept", "{nitro} and {jump}", false, "{nitro} and Space"},
        {"unclosed brace kept", "jump {jump", false, "jump {jump"},
    };
    for (const FillCase& c : cases) {
        EXPECT_EQ(game::ControlsHelp::fill(c.pattern, bindings, c.gamepad), c.expected) << c.what;
    }
}

class ControlsHelpPanel : public testing_support::WorldFixture {};

TEST_F(ControlsHelpPanel, FollowsARebindingAndTheSwitchToAGamepadWhileShown) {
    platform::Input& input = world.services().emplace<platform::Input>();
    platform::GameObject& panel = world.CreateGameObject("HelpPannel");
    // The panel stays inactive while its texts and label are assigned, so the first text is
    // written on activation, before any step.
    panel.SetActive(false);
    auto& label = panel.AddComponent<platform::ui::Text>();
    auto& help = panel.AddComponent<game::ControlsHelp>();
    help.keyboardText = "punch {punch}";
    help.gamepadText = "pad punch {punch}";
    help.text = &label;

    panel.SetActive(true);
    EXPECT_EQ(label.text, "punch X");

    input.changeBindings([](ActionBindings& b) {
        b.bind("punch", BindingSlot::Key, BindingSource::ofKey(KeyCode::E));
    });
    step();
    EXPECT_EQ(label.text, "punch E");

    // Y is not what punch is bound to. The press only shows that a pad is in use, and the label
    // then names the pad's own binding, X, which the key rebinding to E left alone.
    input.setGamepadButton(platform::GamepadButton::Y, true);
    step();
    EXPECT_EQ(label.text, "pad punch X");
}

}  // namespace
