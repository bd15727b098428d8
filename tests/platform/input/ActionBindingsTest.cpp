/*
 * Checks how rebindable actions stand between physical input and what the game reads. Game code
 * still asks for an action's default key, and Input answers from whatever key, button or trigger
 * is bound to that action now. Bindings are changed through changeBindings on a live Input, or
 * directly on an ActionBindings table, whose bind returns a message when it refuses. Key and
 * button changes are read within the current frame, and beginFrame starts the next one, which
 * press and release edges depend on.
 */
#include <gtest/gtest.h>

#include "platform/input/ActionBindings.h"
#include "platform/input/Input.h"

namespace platform {
namespace {

using Slot = BindingSlot;

void rebind(Input& input, const char* id, Slot slot, BindingSource source) {
    // A false result from bind means success. ASSERT_FALSE returns from the lambda only, so after
    // a failure the calling test goes on.
    input.changeBindings([&](ActionBindings& b) { ASSERT_FALSE(b.bind(id, slot, source)); });
}

TEST(ActionBindings, AReboundActionFiresOnlyOnItsNewKey) {
    Input input;
    rebind(input, "sprint", Slot::Key, BindingSource::ofKey(KeyCode::K));
    input.beginFrame();
    input.setKey(KeyCode::LeftShift, true);
    EXPECT_FALSE(input.GetKey(KeyCode::LeftShift));  // the game's sprint key stays up
    input.setKey(KeyCode::K, true);
    // The query names sprint's default key, yet the press of K answers it.
    EXPECT_TRUE(input.GetKeyDown(KeyCode::LeftShift));
    EXPECT_TRUE(input.GetKey(KeyCode::K));  // a key no action owns still reads as itself
    input.beginFrame();
    input.setKey(KeyCode::K, false);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::LeftShift));
}

TEST(ActionBindings, TheWalkingKeysAndArrowsMoveTheAxesOnlyWhereBound) {
    Input input;
    input.beginFrame();
    input.setKey(KeyCode::Up, true);
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 1.0f);
    // An empty source clears the slot, so the Up arrow no longer moves the axis.
    rebind(input, "forward", Slot::AltKey, BindingSource{});
    input.beginFrame();
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.0f);
    EXPECT_TRUE(input.GetKey(KeyCode::Up));  // the arrow itself still reads
    rebind(input, "forward", Slot::Key, BindingSource::ofKey(KeyCode::I));
    input.setKey(KeyCode::W, true);
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.0f);
    input.setKey(KeyCode::I, true);
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 1.0f);
}

TEST(ActionBindings, ATakenInputIsRefusedWithTheActionThatHoldsIt) {
    ActionBindings bindings;
    struct Case {
        const char* id;
        Slot slot;
        BindingSource source;
        const char* message;
    };
    const Case cases[] = {
        {"kick", Slot::Key, BindingSource::ofKey(KeyCode::X), "X is already bound to Punch"},
        {"kick", Slot::Gamepad, BindingSource::ofButton(GamepadButton::A),
         "PadA is already bound to Jump / handbrake"},
        {"kick", Slot::Key, BindingSource::ofButton(GamepadButton::Start),
         "PadStart is a gamepad input; bind it in the gamepad column"},
        {"kick", Slot::Gamepad, BindingSource::ofKey(KeyCode::K), "K is not a gamepad input"},
        {"dance", Slot::Key, BindingSource::ofKey(KeyCode::K), "there is no action \"dance\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bindings.bind(c.id, c.slot, c.source), c.message);
    }
    // A fresh table holds the defaults; comparing every action's slots with it shows the refused
    // binds changed nothing.
    const ActionBindings untouched;
    for (std::size_t i = 0; i < ActionBindings::kCount; ++i) {
        EXPECT_EQ(bindings.actions()[i].slots, untouched.actions()[i].slots) << i;
    }
}

TEST(ActionBindings, AnInputMovesBetweenSlotsOfOneActionAndResetRestoresEverything) {
    ActionBindings bindings;
    // Up is forward's alternate key. Binding it to the key slot moves it: the alternate slot
    // empties and W, the former key, belongs to no action.
    EXPECT_FALSE(bindings.bind("forward", Slot::Key, BindingSource::ofKey(KeyCode::Up)));
    const BoundAction& forward = *bindings.find("forward");
    EXPECT_EQ(forward.slots[0], BindingSource::ofKey(KeyCode::Up));
    EXPECT_FALSE(forward.slots[1].bound());
    EXPECT_FALSE(bindings.bind("kick", Slot::Key, BindingSource::ofKey(KeyCode::W)));  // W is free
    bindings.resetToDefaults();
    EXPECT_EQ(forward.slots[0], BindingSource::ofKey(KeyCode::W));
    EXPECT_EQ(forward.slots[1], BindingSource::ofKey(KeyCode::Up));
    EXPECT_EQ(bindings.find("kick")->slots[0], BindingSource::ofKey(KeyCode::Z));
}

TEST(ActionBindings, TheGamepadPlaysTheKeyboardsActionsIncludingATapWithinAFrame) {
    Input input;
    input.beginFrame();
    input.setGamepadButton(GamepadButton::X, true);
    input.setGamepadButton(GamepadButton::X, false);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::X));  // punch
    EXPECT_TRUE(input.usingGamepad());
    input.beginFrame();
    // The tap began and ended in one frame, so the release is held over to the next and both edges
    // can be read.
    EXPECT_TRUE(input.GetKeyUp(KeyCode::X));

    // The right trigger aims and fires past half its travel and lets go below 0.4.
    input.setGamepadAxis(GamepadAxis::RightTrigger, 0.45f);
    EXPECT_FALSE(input.GetKey(KeyCode::V));
    input.setGamepadAxis(GamepadAxis::RightTrigger, 0.6f);
    EXPECT_TRUE(input.GetKey(KeyCode::V));
    // 0.45 lies between the two thresholds, so the answer depends on the past: up on the way to
    // 0.6, still held on the way back.
    input.setGamepadAxis(GamepadAxis::RightTrigger, 0.45f);
    EXPECT_TRUE(input.GetKey(KeyCode::V));
    input.beginFrame();
    input.setGamepadAxis(GamepadAxis::RightTrigger, 0.3f);
    EXPECT_FALSE(input.GetKey(KeyCode::V));

    // A controller pulled out lets go of what it held.
    input.setGamepadButton(GamepadButton::LeftStick, true);
    EXPECT_TRUE(input.GetKey(KeyCode::LeftShift));
    input.resetGamepad();
    input.beginFrame();
    EXPECT_FALSE(input.GetKey(KeyCode::LeftShift));
    input.setKey(KeyCode::T, true);
    EXPECT_FALSE(input.usingGamepad());
}

TEST(ActionBindings, NamesRoundTripAndHintsFollowTheDeviceInUse) {
    for (const char* name :
         {"LeftShift", "MouseRight", "F", "PadA", "PadDPadDown", "PadRightTrigger", ""}) {
        const auto source = bindingFromName(name);
        ASSERT_TRUE(source) << name;
        EXPECT_EQ(bindingName(*source), name);
    }
    // Whole names must match: a bare prefix, or the prefix before a keyboard key's name, is
    // refused.
    for (const char* name : {"PadLeftX", "Pad", "shift", "PadSpace"}) {
        EXPECT_FALSE(bindingFromName(name)) << name;
    }
    ActionBindings bindings;
    EXPECT_EQ(bindings.hint("punch", false), "X");
    EXPECT_EQ(bindings.hint("punch", true), "PadX");
    EXPECT_FALSE(bindings.bind("forward", Slot::Key, BindingSource{}));
    // With the key slot empty, the hint falls back to the alternate key.
    EXPECT_EQ(bindings.hint("forward", false), "Up");
}

}  // namespace
}  // namespace platform
