/*
 * Checks that the static manager reference follows the most recently added AIContoller and, once
 * that one is destroyed, reads null instead of falling back to the earlier one, which is still
 * alive.
 */
#include <gtest/gtest.h>

#include "game/state/AIContoller.h"
#include "tests/support/GameFixture.h"

using game::AIContoller;

namespace {

class Registry : public testing_support::GameFixture {};

TEST_F(Registry, TheLastManagerToWakeIsTheRegistryAndTheRefReadsNullAfterItGoes) {
    auto& first = world.CreateGameObject("AIControl").AddComponent<AIContoller>();
    EXPECT_EQ(AIContoller::manager.get(), &first);
    auto& second = world.CreateGameObject("AIControl2").AddComponent<AIContoller>();
    EXPECT_EQ(AIContoller::manager.get(), &second);
    world.Destroy(second.gameObject());
    step();
    EXPECT_FALSE(AIContoller::manager);
}

}  // namespace
