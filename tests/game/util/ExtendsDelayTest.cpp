/*
 * Checks that a delayed task runs once, on game time, and is dropped when its host is destroyed or
 * deactivated. The fixture makes a host and a task that counts its runs; a test starts the delay,
 * steps frames of known length and reads the count.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/util/Extends.h"
#include "tests/support/WorldFixture.h"

using game::Extends;

namespace {

struct Host : platform::Behaviour {};

// Frames of an exactly representable length so game time lands on the delay exactly.
constexpr double kFrame = 0.125;

class ExtendsDelayDo : public testing_support::WorldFixture {
  protected:
    platform::GameObject& object = world.CreateGameObject("host");
    Host& host = object.AddComponent<Host>();
    int runs = 0;
    std::function<void()> task = [this] { ++runs; };
};

TEST_F(ExtendsDelayDo, RunsTheTaskOnceWhenTheDelayHasPassedInGameTime) {
    Extends::DelayDo(host, task, 0.5f);
    EXPECT_EQ(runs, 0);
    // Three frames make 0.375 s, short of 0.5; the fourth lands on 0.5 exactly.
    step(3, kFrame);
    EXPECT_EQ(runs, 0);
    step(1, kFrame);
    EXPECT_EQ(runs, 1);
    step(20, kFrame);
    EXPECT_EQ(runs, 1);
}

TEST_F(ExtendsDelayDo, StandsStillWhileTheTimeScaleIsZero) {
    Extends::DelayDo(host, task, 0.5f);
    world.setTimeScale(0.0f);
    // These three seconds add no game time, so the full four frames are still needed afterwards.
    stepSeconds(3.0, kFrame);
    EXPECT_EQ(runs, 0);
    world.setTimeScale(1.0f);
    step(4, kFrame);
    EXPECT_EQ(runs, 1);
}

TEST_F(ExtendsDelayDo, FollowsAFasterTimeScale) {
    world.setTimeScale(2.0f);
    Extends::DelayDo(host, task, 0.5f);
    // At double speed a 0.125 s frame counts as 0.25 s, so two frames make up the delay.
    step(2, kFrame);
    EXPECT_EQ(runs, 1);
}

TEST_F(ExtendsDelayDo, NeverRunsOnceTheObjectIsDestroyed) {
    Extends::DelayDo(host, task, 0.5f);
    step(1, kFrame);
    world.Destroy(object);
    step(10, kFrame);
    EXPECT_EQ(runs, 0);
}

TEST_F(ExtendsDelayDo, NeverRunsOnceTheObjectIsDeactivatedEvenIfReactivated) {
    Extends::DelayDo(host, task, 0.5f);
    step(1, kFrame);
    object.SetActive(false);
    step(2, kFrame);
    object.SetActive(true);
    // Ten frames are 1.25 s, well past the delay, so a routine that had merely paused would have
    // run by now.
    step(10, kFrame);
    EXPECT_EQ(runs, 0);
}

TEST_F(ExtendsDelayDo, EmptyTaskStartsNothing) {
    Extends::DelayDo(host, nullptr, 0.5f);
    EXPECT_EQ(world.routineCount(), 0u);
    step(10, kFrame);
    EXPECT_FALSE(logged("Routine stopped"));
}

TEST_F(ExtendsDelayDo, DoTaskCanBeStartedDirectlyAsARoutine) {
    host.StartCoroutine(Extends::DoTask(task, 0.25f));
    step(1, kFrame);
    EXPECT_EQ(runs, 0);
    step(1, kFrame);
    EXPECT_EQ(runs, 1);
}

}  // namespace
