/*
 * Checks the bridge between traffic code and the AIContoller manager: it reads limits and counts,
 * applies changes to them, and copes with a manager that does not exist yet or has been destroyed.
 * A second test covers which pedestrians count as live.
 */
#include <gtest/gtest.h>

#include "game/state/AIContoller.h"
#include "game/state/StatusInGame.h"
#include "game/vehicles/TrafficRegistryBridge.h"
#include "tests/support/GameFixture.h"

namespace {

class TrafficRegistryBridge : public testing_support::GameFixture {
  protected:
    // The manager pointer is static and outlives a test's world, so it is cleared for the next
    // test.
    ~TrafficRegistryBridge() override { game::AIContoller::manager = nullptr; }
    // The game:: qualifier is needed because the fixture has the same name as the class under
    // test.
    game::TrafficRegistryBridge bridge;
};

TEST_F(TrafficRegistryBridge, ReadsAndWritesTheManagersCountsAndWaitsForOne) {
    game::AIContoller::manager = nullptr;
    EXPECT_FALSE(bridge.counts());
    EXPECT_EQ(bridge.player(), nullptr);
    bridge.changeHumans(1);  // nothing to count in, nothing happens

    platform::GameObject& control = world.CreateGameObject("AIControl");
    auto& manager = control.AddComponent<game::AIContoller>();
    platform::GameObject& camera = world.CreateGameObject("camera");
    manager.player = &camera.transform();
    manager.maxVehicles = 7;
    manager.maxHumans = 9;
    manager.currentHumans = 3;
    // Changes are signed amounts added to the count: humans go from 3 to 2 with -1, and vehicles
    // from 0 to 2.
    bridge.changeVehicles(2);
    bridge.changeHumans(-1);
    const auto counts = bridge.counts();
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->maxVehicles, 7);
    EXPECT_EQ(counts->currentVehicles, 2);
    EXPECT_EQ(counts->maxHumans, 9);
    EXPECT_EQ(counts->currentHumans, 2);
    EXPECT_EQ(bridge.player(), &camera.transform());

    world.Destroy(control);
    step();
    EXPECT_FALSE(bridge.counts());
}

TEST_F(TrafficRegistryBridge, ADeadPedestrianNoLongerCountsAsLive) {
    platform::GameObject& walker = world.CreateGameObject("walker");
    // A walker without a StatusInGame counts as live; with one, zero hit points end that.
    EXPECT_TRUE(bridge.humanCountsAsLive(walker));
    auto& status = walker.AddComponent<game::StatusInGame>();
    EXPECT_TRUE(bridge.humanCountsAsLive(walker));
    status.hp = 0.0f;
    EXPECT_FALSE(bridge.humanCountsAsLive(walker));
}

}  // namespace
