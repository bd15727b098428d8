/*
 * Exercises the animator through a small test controller: how state time advances, how parameters
 * start transitions, when clip events fire and how bad names or files are reported. Most tests
 * change a parameter or call Play, run frames and then read the state. Play shows its effect at
 * once, whereas a parameter needs a frame before its transition is taken. Log lines are counted as
 * part of the behaviour, because a fault that repeats every frame must be reported only once.
 */
#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/platform/anim/AnimatorTestSupport.h"

namespace {

using anim_test::AnimatorFixture;
using anim_test::EventRecorder;
using platform::Log;

class AnimatorTime : public AnimatorFixture {};

TEST_F(AnimatorTime, StartsInTheDefaultStateOfEachLayer) {
    EXPECT_TRUE(current(0).IsName("Idle"));
    EXPECT_TRUE(current(1).IsName("Relaxed"));
    EXPECT_FALSE(current(0).IsName("Run"));
    // Compared exactly, since no frame has run yet.
    EXPECT_EQ(current(0).normalizedTime, 0.0f);
}

// Expected time is seconds times animator speed over length: Idle gives 5 / 2 = 2.5, and Dead at
// double speed gives 1 * 2 / 2 = 1.
TEST_F(AnimatorTime, NormalisedTimeIsElapsedOverClipLength) {
    struct Case {
        const char* state;
        double seconds;
        float animatorSpeed;
        float expected;
        float length;
        bool loop;
    };
    const Case cases[] = {
        {"Idle", 1.0, 1.0f, 0.5f, 2.0f, true},
        {"Idle", 5.0, 1.0f, 2.5f, 2.0f, true},        // loops count in the whole part
        {"Dead", 3.0, 1.0f, 1.5f, 2.0f, false},       // non-looping grows past 1
        {"Dead", 1.0, 2.0f, 1.0f, 2.0f, false},       // animator speed
        {"Crawl", 1.0, 1.0f, 0.5f, 2.0f, true},       // state speed 0.5: one pass takes 2 s
        {"Drive Car", 0.5, 1.0f, 0.5f, 1.0f, false},  // CarStatus 1 selects "open" (1 s)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The animator is shared by all rows, so speed and start time are set again for each one.
        animator->speed = c.animatorSpeed;
        animator->Play(c.state, 0, 0.0f);
        run(c.seconds);
        const platform::AnimatorStateInfo info = current();
        EXPECT_TRUE(info.IsName(c.state));
        EXPECT_FLOAT_EQ(info.normalizedTime, c.expected);
        EXPECT_FLOAT_EQ(info.length, c.length);
        EXPECT_EQ(info.loop, c.loop);
    }
}

TEST_F(AnimatorTime, PlayStartsAtTheGivenTimeAndAnEmptyNameRestartsTheCurrentState) {
    animator->Play("Dead", 0, 0.25f);
    run(0.5);
    // Starts at 0.25 and gains 0.5 s of a 2 s clip, another 0.25.
    EXPECT_FLOAT_EQ(current().normalizedTime, 0.5f);
    animator->Play("", 0, 0.0f);
    EXPECT_TRUE(current().IsName("Dead"));
    EXPECT_EQ(current().normalizedTime, 0.0f);
}

// With no layer given, the state is looked up across layers, and the layer without it keeps
// playing what it had.
TEST_F(AnimatorTime, PlayOnAnyLayerFindsTheLayerThatHasTheState) {
    animator->Play("Aim");
    EXPECT_TRUE(current(1).IsName("Aim"));
    EXPECT_TRUE(current(0).IsName("Idle"));
}

TEST_F(AnimatorTime, FollowsScaledTimeAndStandsStillWhenPausedOrDisabled) {
    animator->Play("Dead");
    world.setTimeScale(0.5f);
    run(1.0);
    // Half speed turns 1 s into 0.5 s of a 2 s clip.
    EXPECT_FLOAT_EQ(current().normalizedTime, 0.25f);
    world.setTimeScale(0.0f);
    run(1.0);
    EXPECT_FLOAT_EQ(current().normalizedTime, 0.25f);
    world.setTimeScale(1.0f);
    animator->setEnabled(false);
    run(1.0);
    EXPECT_FLOAT_EQ(current().normalizedTime, 0.25f);
    animator->setEnabled(true);
    object->SetActive(false);
    run(1.0);
    EXPECT_FLOAT_EQ(current().normalizedTime, 0.25f);
    object->SetActive(true);
    run(1.0);
    // Only this last second counts, adding 0.5. Time spent paused, disabled or inactive must not
    // be caught up afterwards.
    EXPECT_FLOAT_EQ(current().normalizedTime, 0.75f);
}

// Far figures' animators advance every few frames: no time may be lost or counted twice,
// and no event dropped, however the interval changes.
TEST_F(AnimatorTime, AdvancingEveryFewFramesKeepsTheTimeAndTheEventsOfEveryFrame) {
    auto& recorder = object->AddComponent<EventRecorder>();
    animator->SetBool("isRun", true);
    animator->Play("Run");
    animator->setAdvanceInterval(4);
    int advances = 0;
    float last = current().normalizedTime;
    for (int frame = 0; frame < 128; ++frame) {
        step(1, kFrame);
        // Counts the frames on which the time really moved: every fourth of 128, so 32.
        advances += current().normalizedTime != last ? 1 : 0;
        last = current().normalizedTime;
    }
    EXPECT_EQ(advances, 32);
    // Up to three frames may still be waiting for the next advance, hence the tolerance.
    EXPECT_NEAR(current().normalizedTime, 2.0f, 3.0f * kFrame);
    EXPECT_EQ(recorder.steps, (std::vector<std::string>{"right", "left", "right", "left"}));
    animator->setAdvanceInterval(3);
    run(0.5);
    // Going back to every frame must also hand over whatever the interval of 3 was still holding
    // back.
    animator->setAdvanceInterval(1);
    step(1, kFrame);
    // 128 + 32 + 1 frames, with none lost at either change of interval. Both foot steps of the
    // third pass are behind by now, which makes six.
    EXPECT_FLOAT_EQ(current().normalizedTime, static_cast<float>(161 * kFrame));
    EXPECT_EQ(recorder.steps.size(), 6u);
}

class AnimatorTransitions : public AnimatorFixture {};

TEST_F(AnimatorTransitions, BoolSwitchesStateAtOnceAndBackWithACrossFade) {
    animator->SetBool("isRun", true);
    EXPECT_TRUE(animator->GetBool("isRun"));
    step(1, kFrame);
    EXPECT_TRUE(current().IsName("Run"));
    // The way into Run has no cross-fade, unlike the way back.
    EXPECT_FALSE(animator->IsInTransition(0));
    run(0.5);

    animator->SetBool("isRun", false);
    step(1, kFrame);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(current().IsName("Run"));  // the state being left stays current
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(animator->GetAnimatorTransitionInfo(0).duration, 0.25f);

    // The frame that started the fade added nothing to Idle's time, so exactly 0.25 s has been
    // played when it ends.
    run(0.25);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(current().IsName("Idle"));
    // The destination played during the cross-fade: 0.25 s of a 2 s clip.
    EXPECT_FLOAT_EQ(current().normalizedTime, 0.125f);
}

TEST_F(AnimatorTransitions, TriggerIsConsumedByTheTransitionItStarts) {
    animator->SetBool("isRun", true);
    step(1, kFrame);
    animator->SetTrigger("hit");
    step(1, kFrame);
    EXPECT_TRUE(current().IsName("Hit"));
    // Hit leaves at its exit time; a trigger still raised would bring it straight back.
    animator->SetBool("isRun", false);
    // The extra frame carries the state past its exit time. isRun was lowered first because Idle
    // would otherwise go straight on to Run.
    run(0.5 + kFrame);
    EXPECT_TRUE(current().IsName("Idle"));
    // A trigger left raised would show up here as a second Hit.
    run(1.0);
    EXPECT_TRUE(current().IsName("Idle"));
}

TEST_F(AnimatorTransitions, PlayEndsACrossFadeAtOnce) {
    animator->SetBool("isRun", true);
    step(1, kFrame);
    animator->SetBool("isRun", false);
    step(1, kFrame);
    // Fatal on failure: without a fade in progress the checks below would prove nothing.
    ASSERT_TRUE(animator->IsInTransition(0));
    animator->Play("Dead");
    // No frame is stepped in between, so Play itself has to end the fade.
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(current().IsName("Dead"));
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "");
}

// The exit point is at 0.5 of each pass. The condition comes true at 0.75, too late for the first
// pass, so the state must still be Wave at 1.25 and leave only after 1.5. Testing merely for
// "later than 0.5" would leave too early.
TEST_F(AnimatorTransitions, LoopingExitTimeWaitsForThatPointOfTheNextPass) {
    animator->Play("Wave");
    run(0.75);  // passed 0.5 while the condition did not hold
    animator->SetInteger("count", 7);
    run(0.5);
    EXPECT_TRUE(current().IsName("Wave"));
    run(0.25 + kFrame);  // 1.5 passed
    EXPECT_TRUE(current().IsName("Idle"));
}

// A raised trigger waits until a frame evaluates it, so it can still be withdrawn before the step.
TEST_F(AnimatorTransitions, ResetTriggerCancelsAPendingTrigger) {
    animator->SetTrigger("hit");
    animator->ResetTrigger("hit");
    step(1, kFrame);
    EXPECT_TRUE(current().IsName("Idle"));
}

TEST_F(AnimatorTransitions, IntConditionDrivesTheSecondLayer) {
    animator->SetInteger("count", 2);
    step(1, kFrame);
    EXPECT_TRUE(current(1).IsName("Relaxed"));
    animator->SetInteger("count", 3);
    // The parameter reads back at once, but the layer moves only on the next frame.
    EXPECT_EQ(animator->GetInteger("count"), 3);
    step(1, kFrame);
    EXPECT_TRUE(current(1).IsName("Aim"));
}

TEST_F(AnimatorTransitions, FloatSelectedStatePicksTheNearestClip) {
    struct Case {
        float carStatus;
        const char* clip;
        float length;
    };
    // The clips sit at 1, 2 and 3. 2.4 is nearer to 2 and 2.6 nearer to 3, while values outside
    // the range take the clip at that end.
    const Case cases[] = {
        {1.0f, "open", 1.0f}, {2.0f, "in", 2.0f},    {2.4f, "in", 2.0f},
        {2.6f, "roll", 0.5f}, {-5.0f, "open", 1.0f}, {9.0f, "roll", 0.5f},
    };
    animator->Play("Drive Car", 0, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carStatus);
        animator->SetFloat("CarStatus", c.carStatus);
        // Read without stepping a frame: the choice follows the parameter immediately, even in the
        // middle of the state.
        EXPECT_EQ(current().clipName, c.clip);
        EXPECT_FLOAT_EQ(current().length, c.length);
    }
    // Each step of a vehicle sequence: set the value, restart the state, read its progress.
    animator->SetFloat("CarStatus", 2.0f);
    animator->Play("", 0, 0.0f);
    run(1.0);
    // 1 s of the 2 s clip "in"; below, 0.5 s completes the 0.5 s clip "roll".
    EXPECT_FLOAT_EQ(current().normalizedTime, 0.5f);
    animator->SetFloat("CarStatus", 3.0f);
    animator->Play("", 0, 0.0f);
    run(0.5);
    EXPECT_FLOAT_EQ(current().normalizedTime, 1.0f);
}

// Thirty calls of 1/60 s cover 0.5 s, five times the damping time of 0.1 s. The value may never
// fall back or overshoot on the way. No frames run, because the time step is passed in.
TEST_F(AnimatorTransitions, DampedFloatApproachesItsTarget) {
    float previous = animator->GetFloat("CarStatus");
    for (int i = 0; i < 30; ++i) {
        animator->SetFloat("CarStatus", 3.0f, 0.1f, 1.0f / 60.0f);
        const float now = animator->GetFloat("CarStatus");
        EXPECT_GE(now, previous);
        EXPECT_LE(now, 3.0f);
        previous = now;
    }
    EXPECT_NEAR(previous, 3.0f, 0.05f);
}

class AnimatorEvents : public AnimatorFixture {};

// The checkpoints fall at 0.125, 0.375, 0.75 and 2.75 s. They bracket "right" and then "left"
// within the first pass, and the last one adds two more pairs.
TEST_F(AnimatorEvents, LoopingClipFiresItsEventsOncePerPassInTimeOrder) {
    auto& recorder = object->AddComponent<EventRecorder>();
    animator->SetBool("isRun", true);  // keeps Run from leaving for Idle
    animator->Play("Run");
    run(0.125);
    EXPECT_TRUE(recorder.steps.empty());
    run(0.25);
    EXPECT_EQ(recorder.steps, std::vector<std::string>{"right"});
    run(0.375);
    EXPECT_EQ(recorder.steps, (std::vector<std::string>{"right", "left"}));
    run(2.0);
    EXPECT_EQ(recorder.steps,
              (std::vector<std::string>{"right", "left", "right", "left", "right", "left"}));
}

TEST_F(AnimatorEvents, EventAtTheStartFiresOnceWhenTheStateIsEntered) {
    auto& recorder = object->AddComponent<EventRecorder>();
    animator->SetTrigger("hit");
    step(1, kFrame);
    EXPECT_EQ(recorder.hitStarts, 0);  // entered this frame, not yet played
    // Long enough for Hit to start and leave again, so a repeated start event would be counted.
    run(2.0);
    EXPECT_EQ(recorder.hitStarts, 1);
}

TEST_F(AnimatorEvents, LargeFrameFiresEveryPassItCoversInTimeOrder) {
    auto& recorder = object->AddComponent<EventRecorder>();
    animator->Play("Run");
    // Advances the animator directly by one 3 s step, three passes of the clip, so events must be
    // gathered pass by pass and not just from the final position.
    animator->advance(3.0f);
    EXPECT_EQ(recorder.steps,
              (std::vector<std::string>{"right", "left", "right", "left", "right", "left"}));
}

// No recorder is attached here. The events come round again on each of three passes, yet a single
// line is logged.
TEST_F(AnimatorEvents, EventWithoutReceiverIsLoggedOnce) {
    animator->SetBool("isRun", true);
    animator->Play("Run");
    run(3.0);
    EXPECT_EQ(Log::countContaining("animation event 'FootStep' of clip 'run' has no receiver"), 1u);
}

class AnimatorNames : public AnimatorFixture {};

TEST_F(AnimatorNames, UnknownNamesAreLoggedOncePerNameAndIgnored) {
    struct Case {
        const char* fragment;
        std::function<void(platform::Animator&)> call;
    };
    const Case cases[] = {
        {"parameter 'isRunFst' does not exist", [](auto& a) { a.SetBool("isRunFst", true); }},
        {"parameter 'Speed' does not exist", [](auto& a) { (void)a.GetFloat("Speed"); }},
        {"parameter 'isRun' is a bool, not a float", [](auto& a) { a.SetFloat("isRun", 1.0f); }},
        {"parameter 'hit' is a trigger, not a bool", [](auto& a) { a.SetBool("hit", true); }},
        {"state 'Drive Bike' does not exist", [](auto& a) { a.Play("Drive Bike"); }},
        {"layer 5 does not exist", [](auto& a) { (void)a.GetCurrentAnimatorStateInfo(5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        // Repeats each bad call to show that the message appears once per name and not once per
        // call.
        for (int i = 0; i < 3; ++i) {
            c.call(*animator);
        }
        EXPECT_EQ(Log::countContaining(c.fragment), 1u);
        EXPECT_TRUE(logged("Animator on 'Hero'"));
    }
    // None of the rejected calls may have had an effect: a raised "hit" would now show as Hit, and
    // isRun must still be false.
    step(1, kFrame);
    EXPECT_TRUE(current().IsName("Idle"));
    EXPECT_FALSE(animator->GetBool("isRun"));
}

TEST_F(AnimatorNames, MalformedControllerFileGivesOneLogLineAndAnInertAnimator) {
    // The process id keeps test processes running side by side from sharing one file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("kc-anim-broken-controller-" + std::to_string(::getpid()) + ".json");
    {
        // The stream is closed at the end of this block, so the text is on disk before the
        // controller is read.
        std::ofstream out(path);
        out << R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "idle"}]}]})";
    }
    auto& system = *world.services().find<platform::AnimatorSystem>();
    auto broken = system.controller(path.string());
    EXPECT_EQ(broken, nullptr);
    EXPECT_EQ(system.controller(path.string()), nullptr);  // cached: not reported again

    // A null controller is accepted. Setters and Play then do nothing, and the getters return
    // false or an empty state.
    auto& other = world.CreateGameObject("Walker").AddComponent<platform::Animator>(broken);
    other.SetBool("isRun", true);
    other.SetTrigger("hit");
    other.Play("Run");
    EXPECT_FALSE(other.GetBool("isRun"));
    EXPECT_FALSE(other.IsInTransition(0));
    EXPECT_EQ(other.GetCurrentAnimatorStateInfo(0).name, "");
    step(3, kFrame);

    // Counts every log line, so neither the second lookup nor the calls and frames on the inert
    // animator may add one. Fatal on failure because the next line reads the first entry.
    ASSERT_EQ(Log::count(), 1u);
    const std::string& line = Log::lines().front().text;
    EXPECT_NE(line.find(path.string()), std::string::npos) << line;
    EXPECT_NE(line.find("state 'Idle': missing 'length'"), std::string::npos) << line;
    std::filesystem::remove(path);
}

TEST_F(AnimatorNames, MissingControllerFileIsReported) {
    auto& system = *world.services().find<platform::AnimatorSystem>();
    EXPECT_EQ(system.controller("/nonexistent/dir/player.json"), nullptr);
    EXPECT_TRUE(logged("Animator controller '/nonexistent/dir/player.json': cannot open the file"));
}

// Uses a bare world and not the fixture, whose world has the animator system.
TEST(AnimatorWithoutSystem, SaysOnceThatItWillNotAdvance) {
    // The log is shared by the whole process, so lines from earlier tests are dropped first.
    Log::clear();
    platform::World world;
    auto parsed = platform::parseAnimatorController(anim_test::kController, "test");
    auto& animator =
        world.CreateGameObject("Lonely").AddComponent<platform::Animator>(parsed.controller);
    // Switching off and on again gives the animator a second chance to report, which it must not
    // take.
    animator.setEnabled(false);
    animator.setEnabled(true);
    world.frame(0.5);
    EXPECT_EQ(Log::countContaining("Animator on 'Lonely': the world has no animator system"), 1u);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

}  // namespace
