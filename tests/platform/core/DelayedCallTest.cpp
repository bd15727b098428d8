/*
 * Checks calls scheduled by operation name with Invoke and InvokeRepeating, and messages sent by
 * object name. A recording component writes down each operation it receives, and the tests step
 * the world's clock and count the entries. Scheduled calls follow scaled time and belong to the
 * behaviour that asked for them, which decides what cancelling or destroying affects.
 */
#include <gtest/gtest.h>

#include "tests/platform/core/Recording.h"

using platform::GameObject;
using testing_support::CallRecorder;
using testing_support::Recording;

namespace {

class DelayedCalls : public testing_support::WorldFixture {
  protected:
    // The base fixture is built before this member, so its world and recorder are ready here. The
    // "t" prefixes the entries, as in t.Ping.
    Recording& target = world.CreateGameObject("target").AddComponent<Recording>(calls, "t");
};

TEST_F(DelayedCalls, InvokeRunsOnceAfterTheDelay) {
    target.Invoke("Ping", 0.1f);
    EXPECT_TRUE(target.IsInvoking("Ping"));
    stepSeconds(0.08);
    EXPECT_EQ(calls.count("t.Ping"), 0);
    // 0.58 s in all, enough for several more calls if the 0.1 s delay wrongly repeated.
    stepSeconds(0.5);
    EXPECT_EQ(calls.count("t.Ping"), 1);
    EXPECT_FALSE(target.IsInvoking("Ping"));
}

TEST_F(DelayedCalls, InvokeRepeatingKeepsItsRateUntilCancelled) {
    target.InvokeRepeating("Ping", 0.0f, 0.1f);
    // The first call is due at 0 and runs in this frame. One more second ends at 1.05 s, so calls
    // at 0, 0.1 and so on up to 1.0 make 11. The extra 0.05 s keeps the last one clear of rounding
    // at the boundary.
    step(1, 0.05);
    stepSeconds(1.0, 0.05);
    EXPECT_EQ(calls.count("t.Ping"), 11);
    target.CancelInvoke("Ping");
    stepSeconds(1.0);
    EXPECT_EQ(calls.count("t.Ping"), 11);
}

TEST_F(DelayedCalls, StandStillAtTimeScaleZero) {
    target.Invoke("Ping", 0.1f);
    world.setTimeScale(0.0f);
    // Scaled time does not move, so the 0.1 s delay is still whole when the scale returns to 1.
    stepSeconds(2.0);
    EXPECT_EQ(calls.count("t.Ping"), 0);
    world.setTimeScale(1.0f);
    stepSeconds(0.2);
    EXPECT_EQ(calls.count("t.Ping"), 1);
}

TEST_F(DelayedCalls, AreCancelledByDestroyButNotByDisable) {
    target.Invoke("Ping", 0.1f);
    target.setEnabled(false);
    stepSeconds(0.2);
    EXPECT_EQ(calls.count("t.Ping"), 1);

    target.Invoke("Ping", 0.1f);
    world.Destroy(target.gameObject());
    stepSeconds(0.3);
    // The count stays at the one call made while disabled. It is read from the recorder, as the
    // destroyed target may no longer exist.
    EXPECT_EQ(calls.count("t.Ping"), 1);
}

TEST_F(DelayedCalls, CancelInvokeWithoutANameCancelsAll) {
    target.Invoke("Ping", 0.1f);
    target.Invoke("Echo", 0.1f);
    target.CancelInvoke();
    stepSeconds(0.3);
    EXPECT_EQ(calls.count("t.Ping"), 0);
    EXPECT_EQ(calls.count("t.Echo:"), 0);
}

TEST_F(DelayedCalls, CancellingOneBehavioursCallsLeavesOthersAndLaterCalls) {
    auto& other = world.CreateGameObject("other").AddComponent<Recording>(calls, "o");
    target.Invoke("Ping", 0.1f);
    other.Invoke("Ping", 0.1f);
    target.CancelInvoke();
    EXPECT_FALSE(target.IsInvoking("Ping"));
    EXPECT_TRUE(other.IsInvoking("Ping"));
    // Scheduled after the cancel, so that cancel must not swallow it, nor may destroying the other
    // object, whose own pending call is dropped.
    target.Invoke("Ping", 0.2f);
    world.Destroy(other.gameObject());
    step();
    EXPECT_TRUE(target.IsInvoking("Ping"));
    stepSeconds(0.3);
    EXPECT_EQ(calls.count("t.Ping"), 1);
    EXPECT_EQ(calls.count("o.Ping"), 0);
}

TEST_F(DelayedCalls, AnUnknownOperationIsLoggedOnce) {
    target.InvokeRepeating("Nope", 0.0f, 0.1f);
    stepSeconds(1.0);
    // A repeat every 0.1 s comes due about ten times in this second, yet the unknown name is
    // reported once.
    EXPECT_EQ(platform::Log::countContaining("Trying to Invoke method: target.Nope"), 1u);
}

TEST_F(DelayedCalls, SendMessageCarriesItsArgumentAndLogsUnknownNames) {
    const std::string arg = "1";
    world.SendMessage("target", "Echo", &arg);
    EXPECT_EQ(calls.count("t.Echo:1"), 1);
    // Ping records no argument but still runs when one is sent. The count is right without a step,
    // so messages are delivered during the call.
    world.SendMessage("target", "Ping", &arg);
    EXPECT_EQ(calls.count("t.Ping"), 1);

    world.SendMessage("target", "Missing", &arg);
    EXPECT_TRUE(logged("SendMessage Missing has no receiver!"));
    // Two failures are told apart: the object exists but lacks the operation, or no active object
    // has that name.
    world.SendMessage("nobody", "Ping");
    EXPECT_TRUE(logged("no active object named nobody"));
}

}  // namespace
