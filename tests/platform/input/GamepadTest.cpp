/*
 * Checks that names and enum values of gamepad controls map to each other both ways, and that
 * lookup rejects near misses.
 */
#include "platform/input/Gamepad.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Gamepad, EveryAxisAndButtonHasANameThatFindsIt) {
    for (std::size_t i = 0; i < kGamepadAxisCount; ++i) {
        // The cast relies on the values running from 0 to the count without gaps. A missing name,
        // or one shared with another axis, would break the round trip.
        const GamepadAxis axis = static_cast<GamepadAxis>(i);
        EXPECT_EQ(gamepadAxisFromName(gamepadAxisName(axis)), axis) << i;
    }
    for (std::size_t i = 0; i < kGamepadButtonCount; ++i) {
        const GamepadButton button = static_cast<GamepadButton>(i);
        EXPECT_EQ(gamepadButtonFromName(gamepadButtonName(button)), button) << i;
    }
}

TEST(Gamepad, NamesAreExactAndTriggersAreKnown) {
    EXPECT_EQ(gamepadAxisFromName("RightTrigger"), GamepadAxis::RightTrigger);
    EXPECT_EQ(gamepadButtonFromName("DPadUp"), GamepadButton::DPadUp);
    // Wrong case, an added space, an empty name and an unknown letter each give an empty result,
    // not a nearest match.
    for (const char* name : {"leftx", "Left X", "", "LeftZ"}) {
        EXPECT_FALSE(gamepadAxisFromName(name).has_value()) << name;
    }
    for (const char* name : {"a", "Select", "", "Space"}) {
        EXPECT_FALSE(gamepadButtonFromName(name).has_value()) << name;
    }
    EXPECT_TRUE(isTrigger(GamepadAxis::LeftTrigger));
    EXPECT_FALSE(isTrigger(GamepadAxis::RightY));
}

}  // namespace
}  // namespace platform
