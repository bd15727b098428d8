/*
 * Checks the order and the number of calls a behaviour receives: waking, starting, the phases of a
 * frame, fixed steps, pause and focus. Behaviours and phase hooks write into one shared log, a
 * frame is run, and the log is compared with the expected sequence or counted. Adding a behaviour
 * to an active object already logs calls, so tests that compare a whole frame clear the log first.
 * The clock tests use a fixed step of 0.02 s and a cap of a third of a second per frame.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Routine.h"
#include "platform/core/Scenes.h"
#include "tests/platform/core/Recording.h"

using platform::FramePhase;
using platform::GameObject;
using testing_support::CallRecorder;
using testing_support::Recording;

namespace {

class Lifecycle : public testing_support::WorldFixture {};

TEST_F(Lifecycle, OneFrameRunsTheHooksInTheDocumentedOrder) {
    world.addHook(FramePhase::Input, [&] { calls.add("input"); });
    world.addHook(FramePhase::FixedStep, [&] { calls.add("physics"); });
    world.addHook(FramePhase::Motion, [&] { calls.add("motion"); });
    world.addHook(FramePhase::Animate, [&] { calls.add("animate"); });
    world.addHook(FramePhase::Render, [&] { calls.add("render"); });
    world.addHook(FramePhase::Present, [&] { calls.add("present"); });
    GameObject& object = world.CreateGameObject("a");
    auto& b = object.AddComponent<Recording>(calls, "a");
    // A delay of zero does not mean at once: the call comes in the next frame, after Update and
    // before the routines.
    b.Invoke("Ping", 0.0f);
    // The lambda captures nothing and takes the recorder as a parameter. The lambda object dies at
    // the end of this statement while the coroutine lives on, so captures would dangle; parameters
    // are stored with the coroutine, and the recorder behind the reference outlives it.
    b.StartCoroutine([](CallRecorder& rec) -> platform::Routine {
        co_await platform::NextFrame();
        rec.add("routine");
    }(calls));
    // Drops the Awake and OnEnable that AddComponent caused, so only the frame itself is compared.
    calls.clear();

    // Exactly one fixed step long, so FixedUpdate and the physics hook appear once each.
    world.frame(0.02);

    // Start comes before the first FixedUpdate, and the motion hook falls between FixedUpdate and
    // physics.
    const std::vector<std::string> expected{
        "input",   "a.Start", "a.FixedUpdate", "motion", "physics", "a.Update", "a.Ping",
        "routine", "animate", "a.LateUpdate",  "render", "a.OnGUI", "present"};
    EXPECT_EQ(calls.calls(), expected);
}

TEST_F(Lifecycle, SceneBuildWakesEveryObjectBeforeAnyStart) {
    world.scenes().add("S", [&](platform::World& w) {
        w.CreateGameObject("a").AddComponent<Recording>(calls, "a");
        w.CreateGameObject("b").AddComponent<Recording>(calls, "b");
        // Written at the end of the builder, yet expected first: while a scene is being built
        // nothing wakes, unlike a behaviour added to an active object outside a build.
        calls.add("built");
    });
    // An assertion that ends the test, because the code below needs recorded calls to take a range
    // from.
    ASSERT_TRUE(world.LoadSceneImmediately("S"));
    step();
    // Takes the first seven calls and leaves the rest of the frame out. The log must hold at least
    // seven, or the range runs past its end.
    const std::vector<std::string> firstFive(calls.calls().begin(), calls.calls().begin() + 7);
    EXPECT_EQ(firstFive, (std::vector<std::string>{"built", "a.Awake", "a.OnEnable", "b.Awake",
                                                   "b.OnEnable", "a.Start", "b.Start"}));
}

TEST_F(Lifecycle, AddingToAnActiveObjectWakesAtOnceAndStartsNextFrame) {
    GameObject& object = world.CreateGameObject("a");
    object.AddComponent<Recording>(calls, "a");
    EXPECT_EQ(calls.calls(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    step();
    EXPECT_EQ(calls.count("a.Start"), 1);
    step();
    EXPECT_EQ(calls.count("a.Start"), 1);
    // Two updates in two frames: the first Update follows Start within the same frame.
    EXPECT_EQ(calls.count("a.Update"), 2);
}

TEST_F(Lifecycle, InactiveObjectDefersAwakeUntilActivated) {
    GameObject& parent = world.CreateGameObject("parent");
    parent.SetActive(false);
    GameObject& child = world.CreateGameObject("child", &parent.transform());
    child.AddComponent<Recording>(calls, "c");
    step();
    EXPECT_TRUE(calls.calls().empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    // No step is needed; activating the parent wakes the child's behaviour inside the call, and
    // deactivating it below disables it just as directly.
    EXPECT_EQ(calls.calls(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(calls.calls().back(), "c.OnDisable");
    step();
    // The behaviour was active only between two steps, so no frame ever saw it enabled.
    EXPECT_EQ(calls.count("c.Update"), 0);
}

TEST_F(Lifecycle, DisabledBehaviourSkipsStartAndUpdatesUntilEnabled) {
    GameObject& object = world.CreateGameObject("a");
    auto& b = object.AddComponent<Recording>(calls, "a");
    b.setEnabled(false);
    // Three frames pass without a Start. It is put off and not lost: the first frame after
    // enabling runs Start and then Update.
    step(3);
    EXPECT_EQ(calls.count("a.Start"), 0);
    EXPECT_EQ(calls.count("a.Update"), 0);
    EXPECT_EQ(calls.count("a.OnDisable"), 1);
    b.setEnabled(true);
    step();
    // The first OnEnable came when the behaviour was added, before it was disabled.
    EXPECT_EQ(calls.count("a.OnEnable"), 2);
    EXPECT_EQ(calls.count("a.Start"), 1);
    EXPECT_EQ(calls.count("a.Update"), 1);
}

TEST_F(Lifecycle, AStartThatEnablesOthersStartsLaterOnesAtOnceAndEarlierOnesNextFrame) {
    struct Starter : platform::Behaviour {
        std::vector<platform::Behaviour*> toEnable;
        // Runs in the middle of the pass that starts behaviours in creation order, between early
        // and late. What it enables further on is reached by the same pass; what lies behind it
        // has to wait for the next frame.
        void Start() override {
            for (platform::Behaviour* b : toEnable) {
                b->setEnabled(true);
            }
        }
    };
    auto& early = world.CreateGameObject("early").AddComponent<Recording>(calls, "early");
    auto& starter = world.CreateGameObject("starter").AddComponent<Starter>();
    auto& late = world.CreateGameObject("late").AddComponent<Recording>(calls, "late");
    early.setEnabled(false);
    late.setEnabled(false);
    starter.toEnable = {&early, &late};
    step();
    EXPECT_EQ(calls.count("late.Start"), 1);
    EXPECT_EQ(calls.count("early.Start"), 0);
    // No Update before Start: although enabled during this frame, early is left out of its updates
    // as well.
    EXPECT_EQ(calls.count("early.Update"), 0);
    step();
    EXPECT_EQ(calls.count("early.Start"), 1);
    EXPECT_EQ(calls.count("late.Start"), 1);
}

TEST_F(Lifecycle, HooksKeepCreationOrderAcrossDestroysAndNewBehaviours) {
    // Only classes that override a hook are dispatched for it, in creation order throughout.
    struct UpdateOnly : platform::Behaviour {
        CallRecorder* rec = nullptr;
        std::string label;
        void Start() override { rec->add(label + ".Start"); }
        void Update() override { rec->add(label + ".Update"); }
    };
    // Sets the recorder and label only after AddComponent returns. That is early enough for Start
    // and Update, which wait for a frame, but would be too late for Awake.
    auto add = [&](const std::string& name) -> UpdateOnly& {
        auto& b = world.CreateGameObject(name).AddComponent<UpdateOnly>();
        b.rec = &calls;
        b.label = name;
        return b;
    };
    add("a");
    // Stands between a and b and stays disabled, so it takes a place in the creation order without
    // being updated.
    world.CreateGameObject("plain").AddComponent<Recording>(calls, "plain").setEnabled(false);
    UpdateOnly& b = add("b");
    add("c");
    step();
    world.Destroy(b.gameObject());
    step();
    // Added and destroyed within one Update, so it goes before it could start; the next
    // behaviour still starts.
    struct Spawner : platform::Behaviour {
        CallRecorder* rec = nullptr;
        void Update() override {
            auto& gone = world().CreateGameObject("gone").AddComponent<UpdateOnly>();
            gone.rec = rec;
            gone.label = "gone";
            world().Destroy(gone.gameObject());
            // Switches itself off after one round, or each further frame would create and destroy
            // another object.
            setEnabled(false);
        }
    };
    world.CreateGameObject("spawner").AddComponent<Spawner>().rec = &calls;
    step(2);
    EXPECT_EQ(calls.count("gone.Start"), 0);
    add("d");
    calls.clear();
    step();
    // Only d is new and starts; a, c and d are then updated in creation order, with no gap where b
    // was.
    EXPECT_EQ(calls.calls(),
              (std::vector<std::string>{"d.Start", "a.Update", "c.Update", "d.Update"}));
}

TEST_F(Lifecycle, TimeScaleZeroRunsUpdateWithZeroDeltaAndNoFixedStep) {
    world.CreateGameObject("a").AddComponent<Recording>(calls, "a");
    world.setTimeScale(0.0f);
    step(5);
    EXPECT_EQ(calls.count("a.FixedUpdate"), 0);
    EXPECT_EQ(calls.count("a.Update"), 5);
    EXPECT_EQ(world.time().deltaTime, 0.0f);
    EXPECT_DOUBLE_EQ(world.time().time, 0.0);
    // Real time goes on while game time stands still: five steps of a sixtieth of a second each.
    EXPECT_NEAR(world.time().unscaledTime, 5.0 / 60.0, 1e-6);
}

TEST_F(Lifecycle, FixedStepsFollowScaledTimeAndTheFrameCap) {
    struct Case {
        double dt;
        float scale;
        int frames;
        int expectedSteps;
    };
    // The counts follow from the 0.02 s step. One third of a second holds 16 whole steps with a
    // remainder, and the remainder is carried over: three capped frames add up to 1 s and give 50
    // steps, not 3 times 16 = 48. The last two scales are extreme to show that the cap holds there
    // too.
    const Case cases[] = {
        {0.02, 1.0f, 10, 10},         // one step per frame
        {1.0 / 60.0, 1.0f, 60, 50},   // 1 s of game time is 50 steps
        {0.02, 0.5f, 10, 5},          // half speed, half the steps
        {2.0, 1.0f, 1, 16},           // a 2 s hitch is capped at 1/3 s
        {1.0 / 60.0, 100.0f, 3, 50},  // fast-forward: each frame still at most 1/3 s
        {1.0 / 60.0, 1.0e6f, 1, 16}, {1.0 / 60.0, 3.0e38f, 1, 16},
    };
    for (const Case& c : cases) {
        // A new recorder and world for each case, so no leftover step time carries over. The
        // recorder is declared first and is therefore destroyed last, since the world's teardown
        // can still call behaviours that write to it.
        CallRecorder rec;
        platform::World w;
        w.CreateGameObject("a").AddComponent<Recording>(rec, "a");
        w.setTimeScale(c.scale);
        for (int i = 0; i < c.frames; ++i) {
            w.frame(c.dt);
        }
        EXPECT_EQ(rec.count("a.FixedUpdate"), c.expectedSteps)
            << "dt " << c.dt << " scale " << c.scale;
    }
}

TEST_F(Lifecycle, ATimeScaleThatIsNotAFiniteNumberOfZeroOrMoreIsRefusedWithALogLine) {
    world.setTimeScale(2.0f);
    // NaN needs its own check, because every ordered comparison with it is false and a plain test
    // for less than zero would let it through.
    for (const float bad :
         {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), -1.0f}) {
        // Cleared each time, so every bad value has to produce its own line.
        platform::Log::clear();
        world.setTimeScale(bad);
        EXPECT_EQ(world.time().timeScale, 2.0f) << bad;
        EXPECT_TRUE(logged("refused")) << bad;
    }
    step();
    // One frame of a sixtieth at scale 2, which shows that the last good value is still in use.
    EXPECT_NEAR(world.time().time, 2.0 / 60.0, 1e-9);
}

TEST_F(Lifecycle, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Throwing : platform::Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created before the good one and so updated first; the exception must not keep the next
    // behaviour from its Update.
    world.CreateGameObject("bad").AddComponent<Throwing>();
    world.CreateGameObject("good").AddComponent<Recording>(calls, "good");
    step();
    EXPECT_TRUE(logged("Update of bad failed: boom"));
    EXPECT_EQ(calls.count("good.Update"), 1);
}

TEST_F(Lifecycle, APausedApplicationRunsOnlyTheEngineHooksAndResumesAsItWas) {
    world.addHook(FramePhase::Input, [&] { calls.add("input"); });
    world.addHook(FramePhase::FixedStep, [&] { calls.add("physics"); });
    world.addHook(FramePhase::Animate, [&] { calls.add("animate"); });
    world.addHook(FramePhase::Render, [&] { calls.add("render"); });
    world.addHook(FramePhase::Present, [&] { calls.add("present"); });
    auto& b = world.CreateGameObject("a").AddComponent<Recording>(calls, "a");
    // Gets Start out of the way and uses up exactly one fixed step, leaving no remainder to
    // disturb the counts after the pause.
    world.frame(0.02);
    // The call and the routine are both pending when the pause begins. They must neither run
    // during it nor be lost.
    b.Invoke("Ping", 0.0f);
    b.StartCoroutine([](CallRecorder& rec) -> platform::Routine {
        co_await platform::NextFrame();
        rec.add("routine");
    }(calls));
    world.setTimeScale(0.5f);
    const double gameTime = world.time().time;
    world.setApplicationPause(true);
    calls.clear();

    world.frame(0.04);
    world.frame(0.04);

    const std::vector<std::string> paused{"input", "animate", "render", "present",
                                          "input", "animate", "render", "present"};
    // No FixedStep hook and no call to a behaviour; input, animation and drawing carry on.
    EXPECT_EQ(calls.calls(), paused);
    EXPECT_EQ(world.time().time, gameTime);
    // The pause stops the clock by itself and leaves the time scale alone, so 0.5 is still set on
    // resuming.
    EXPECT_EQ(world.time().deltaTime, 0.0f);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 0.04f);
    EXPECT_EQ(world.time().timeScale, 0.5f);

    world.setApplicationPause(false);
    calls.clear();
    // At half speed 0.04 s gives 0.02 s of game time, one fixed step. If the two paused frames
    // were caught up, there would be more than one FixedUpdate.
    world.frame(0.04);
    const std::vector<std::string> resumed{"input",  "a.FixedUpdate", "physics", "a.Update",
                                           "a.Ping", "routine",       "animate", "a.LateUpdate",
                                           "render", "a.OnGUI",       "present"};
    EXPECT_EQ(calls.calls(), resumed);
    EXPECT_FLOAT_EQ(static_cast<float>(world.time().time - gameTime), 0.02f);
}

TEST_F(Lifecycle, ApplicationPauseIsToldOncePerChange) {
    struct Pause : platform::Behaviour {
        std::vector<bool> told;
        void OnApplicationPause(bool paused) override { told.push_back(paused); }
    };
    auto& b = world.CreateGameObject("a").AddComponent<Pause>();
    world.setApplicationPause(true);
    // Setting the state it already has tells behaviours nothing. The calls also arrive without a
    // frame being run.
    world.setApplicationPause(true);
    world.setApplicationPause(false);
    world.setApplicationPause(false);
    EXPECT_EQ(b.told, (std::vector<bool>{true, false}));
}

TEST_F(Lifecycle, ApplicationFocusReachesActiveBehaviours) {
    struct Focus : platform::Behaviour {
        int gained = 0;
        int lost = 0;
        // The conditional yields the member itself, not a copy, so the increment lands on the
        // chosen counter.
        void OnApplicationFocus(bool has) override { (has ? gained : lost)++; }
    };
    auto& on = world.CreateGameObject("on").AddComponent<Focus>();
    GameObject& offObject = world.CreateGameObject("off");
    auto& off = offObject.AddComponent<Focus>();
    offObject.SetActive(false);
    world.setApplicationFocus(false);
    world.setApplicationFocus(true);
    EXPECT_EQ(on.lost, 1);
    EXPECT_EQ(on.gained, 1);
    // Behaviours on inactive objects are passed over, and the missed change is not made up for
    // here.
    EXPECT_EQ(off.lost + off.gained, 0);
}

}  // namespace
