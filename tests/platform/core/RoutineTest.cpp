/*
 * Starts coroutines on a Behaviour in a simulated world and checks when they begin, which frame
 * resumes them and what ends them. The routines append to an event list on their component, so a
 * test starts one, advances the world with step or stepSeconds, then compares that list or its
 * length. The world's routine count shows whether finished or stopped routines have also left its
 * bookkeeping. Events checked before a step are those written ahead of the first wait.
 */
#include <gtest/gtest.h>

#include "platform/core/Routine.h"
#include "tests/support/WorldFixture.h"

using platform::GameObject;
using platform::NextFrame;
using platform::Routine;
using platform::WaitForSeconds;
using platform::WaitForSecondsRealtime;
using platform::WaitUntil;

namespace {

struct Runner : platform::Behaviour {
    std::vector<std::string> events;

    Routine waitSeconds(double s) {
        events.push_back("begin");
        co_await WaitForSeconds(s);
        // std::to_string gives six decimals, so 0.12 prints as "0.120000" and the first four
        // characters are "0.12".
        events.push_back("after " + std::to_string(time().time).substr(0, 4));
    }
    Routine realtime(double s) {
        co_await WaitForSecondsRealtime(s);
        events.push_back("realtime");
    }
    Routine frames() {
        for (int i = 0; i < 3; ++i) {
            events.push_back("frame " + std::to_string(time().frameCount));
            co_await NextFrame();
        }
    }
    Routine child() {
        events.push_back("child begin");
        co_await WaitForSeconds(0.1);
        events.push_back("child end");
    }
    Routine parent() {
        events.push_back("parent begin");
        co_await child();
        events.push_back("parent end");
    }
    Routine throwing() {
        // The wait puts the throw in a later frame, when the world resumes the routine, not inside
        // StartCoroutine.
        co_await NextFrame();
        throw std::runtime_error("bad routine");
    }
};

class Routines : public testing_support::WorldFixture {
  protected:
    Runner& runner = world.CreateGameObject("runner").AddComponent<Runner>();
};

TEST_F(Routines, RunSynchronouslyUpToTheFirstWait) {
    runner.StartCoroutine(runner.waitSeconds(0.5));
    EXPECT_EQ(runner.events, (std::vector<std::string>{"begin"}));
}

TEST_F(Routines, WaitForSecondsResumesOnTheFirstFrameAtOrAfterTheDeadline) {
    runner.StartCoroutine(runner.waitSeconds(0.1));
    // Three frames of 0.03 s reach 0.09, short of 0.1; the fourth reaches 0.12, which is the time
    // the event records.
    step(3, 0.03);
    EXPECT_EQ(runner.events.size(), 1u);
    step(1, 0.03);
    ASSERT_EQ(runner.events.size(), 2u);
    EXPECT_EQ(runner.events[1], "after 0.12");
}

TEST_F(Routines, StandStillAtTimeScaleZeroExceptRealtimeWaits) {
    runner.StartCoroutine(runner.waitSeconds(0.1));
    runner.StartCoroutine(runner.realtime(0.1));
    // Scaled time stops, so the 0.1 s deadline stays out of reach for a whole real second and only
    // the realtime wait ends.
    world.setTimeScale(0.0f);
    stepSeconds(1.0);
    EXPECT_EQ(runner.events, (std::vector<std::string>{"begin", "realtime"}));
    world.setTimeScale(1.0f);
    stepSeconds(0.2);
    EXPECT_EQ(runner.events.size(), 3u);
}

TEST_F(Routines, NextFrameResumesOncePerFrame) {
    // This step moves the frame count to 1 before the start. Of the three steps that follow, two
    // write "frame 2" and "frame 3" and the last lets the loop end, so no routine is left.
    step();
    runner.StartCoroutine(runner.frames());
    step(3);
    EXPECT_EQ(runner.events, (std::vector<std::string>{"frame 1", "frame 2", "frame 3"}));
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(Routines, AwaitingARoutineRunsItInline) {
    runner.StartCoroutine(runner.parent());
    stepSeconds(0.2);
    EXPECT_EQ(runner.events,
              (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
}

TEST_F(Routines, WaitUntilIsTestedFromTheNextFrame) {
    // The flag is true from the start, so a wait that tested its condition at once would finish
    // inside StartCoroutine.
    bool ready = true;
    int tested = 0;
    struct Local : platform::Behaviour {
        Routine wait(bool& flag, int& count, bool& done) {
            co_await WaitUntil([&] {
                ++count;
                return flag;
            });
            done = true;
        }
    };
    auto& local = world.CreateGameObject("w").AddComponent<Local>();
    bool done = false;
    local.StartCoroutine(local.wait(ready, tested, done));
    EXPECT_FALSE(done);
    EXPECT_EQ(tested, 0);
    step();
    EXPECT_TRUE(done);
}

TEST_F(Routines, StopCoroutineDeactivationAndDestroyEndThem) {
    const auto id = runner.StartCoroutine(runner.waitSeconds(0.1));
    runner.StopCoroutine(id);
    stepSeconds(0.2);
    EXPECT_EQ(runner.events.size(), 1u);

    runner.StartCoroutine(runner.waitSeconds(0.1));
    runner.gameObject().SetActive(false);
    // Reactivating does not revive the routine: the second "begin" is counted, but no "after"
    // follows.
    runner.gameObject().SetActive(true);
    stepSeconds(0.2);
    EXPECT_EQ(runner.events.size(), 2u);

    runner.StartCoroutine(runner.waitSeconds(0.1));
    world.Destroy(runner.gameObject());
    stepSeconds(0.2);
    // Destruction leaves the runner reference unusable, so the check asks the world instead.
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(Routines, StoppingOneBehavioursRoutinesLeavesOthersAndLaterRoutines) {
    auto& other = world.CreateGameObject("other").AddComponent<Runner>();
    const auto first = runner.StartCoroutine(runner.waitSeconds(0.1));
    runner.StartCoroutine(runner.waitSeconds(0.1));
    other.StartCoroutine(other.waitSeconds(0.1));
    runner.StopCoroutine(first);
    stepSeconds(0.2);
    EXPECT_EQ(runner.events.size(), 3u);  // two begins, one end
    EXPECT_EQ(other.events.size(), 2u);

    runner.StartCoroutine(runner.waitSeconds(0.1));
    other.StartCoroutine(other.waitSeconds(0.1));
    runner.StopAllCoroutines();
    runner.StartCoroutine(runner.waitSeconds(0.1));
    stepSeconds(0.2);
    // Three earlier events, two more begins and one end: the routine started after
    // StopAllCoroutines runs on, the one started before it does not.
    EXPECT_EQ(runner.events.size(), 6u);
    EXPECT_EQ(other.events.size(), 4u);
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(Routines, DisablingTheBehaviourKeepsItsRoutinesRunning) {
    runner.StartCoroutine(runner.waitSeconds(0.1));
    runner.setEnabled(false);
    stepSeconds(0.2);
    EXPECT_EQ(runner.events.size(), 2u);
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
    runner.gameObject().SetActive(false);
    const auto id = runner.StartCoroutine(runner.waitSeconds(0.1));
    // An id of 0 marks a refused start, and the body has not run even up to its first wait.
    EXPECT_EQ(id.value, 0u);
    EXPECT_TRUE(runner.events.empty());
    EXPECT_TRUE(logged("Coroutine couldn't be started"));
}

TEST_F(Routines, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
    runner.StartCoroutine(runner.throwing());
    runner.StartCoroutine(runner.waitSeconds(0.05));
    stepSeconds(0.1);
    EXPECT_TRUE(logged("Routine stopped by an exception: bad routine"));
    EXPECT_EQ(runner.events.size(), 2u);
    EXPECT_EQ(world.routineCount(), 0u);
}

}  // namespace
