/*
 * Runs the advert manager against a recording host: requests leave as host calls, and reward
 * results come back as text messages sent by object name. The instance pointer and the reward
 * callbacks are static, so the fixture clears the callbacks, loads a scene that builds the manager
 * and only then takes the pointer. Two scenes build a manager each, which lets tests change scene
 * and check that the first one survives. Delayed adverts run on game time, so those tests control
 * the world's clock and time scale.
 */
#include <gtest/gtest.h>

#include "game/ads/HuaweiManager.h"
#include "game/ads/HuaweiManagerSetup.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "tests/game/ads/RecordingHost.h"
#include "tests/support/WorldFixture.h"

namespace {

using game::HuaweiManager;
using platform::host::HostArguments;

class HuaweiManagerTest : public testing_support::WorldFixture {
  protected:
    HuaweiManagerTest() {
        // Tests store lambdas that capture their own local counters by reference. One left from an
        // earlier test would write to variables that no longer exist.
        HuaweiManager::videoCallback = nullptr;
        HuaweiManager::videoCallbackFailed = nullptr;
        world.scenes().add("First", [](platform::World& w) { game::addHuaweiManager(w); });
        world.scenes().add("Second", [](platform::World& w) { game::addHuaweiManager(w); });
        world.LoadSceneImmediately("First");
        step();
        manager = HuaweiManager::Instance.get();
        host.calls.clear();
    }

    // Counts by method name alone, whatever the arguments.
    int callsOf(const std::string& method) const {
        int n = 0;
        for (const auto& call : host.calls) {
            n += call.method == method ? 1 : 0;
        }
        return n;
    }
    void report(const std::string& result) {
        world.SendMessage(HuaweiManager::kObjectName, "SuccessReward", &result);
    }

    // Built before the constructor body runs, so it is already the current host when the first
    // scene loads. It is also destroyed before the base fixture.
    testing_support::RecordingHost host;
    HuaweiManager* manager = nullptr;
};

TEST_F(HuaweiManagerTest, StartsAsTheInstanceAndLogsItsStartOnce) {
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(platform::Log::countContaining(
                  ">>>>>HuaweiLog<<<<< HuaweiManagerLog: ShowBanner;LoadInterstitial;"
                  "LoadRewardVideoAd ; ShowTime["),
              1u);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(HuaweiManagerTest, InterstitialsGoNowLaterOnGameTimeOrNotAtAll) {
    // A delay of zero reaches the host within the call, without a step.
    manager->ShowInterstitial(0.0f);
    EXPECT_EQ(callsOf("ShowInterstitial"), 1);

    // A negative delay drops the advert but not the log line, hence two lines for one host call.
    manager->ShowInterstitial(-1.0f);
    step(60);
    EXPECT_EQ(callsOf("ShowInterstitial"), 1);
    EXPECT_EQ(platform::Log::countContaining("HuaweiManagerLog: ShowInterstitial ; ShowTime"), 2u);

    manager->ShowInterstitial(2.5f);
    // At time scale 0 ten seconds pass without using up any of the delay. Afterwards 2.4 s is
    // still short of 2.5, and 0.2 more makes 2.6, which fires it.
    world.setTimeScale(0.0f);
    stepSeconds(10.0);
    EXPECT_EQ(callsOf("ShowInterstitial"), 1) << "a paused game holds the delayed advert";
    world.setTimeScale(1.0f);
    stepSeconds(2.4);
    EXPECT_EQ(callsOf("ShowInterstitial"), 1);
    stepSeconds(0.2);
    EXPECT_EQ(callsOf("ShowInterstitial"), 2);
    // Further waiting shows that a delayed request fires once and does not repeat.
    stepSeconds(5.0);
    EXPECT_EQ(callsOf("ShowInterstitial"), 2);
}

TEST_F(HuaweiManagerTest, ADelayedInterstitialStillFiresAfterASceneChange) {
    // Both delays are pending when the scene changes. They run independently, and 2.0 s covers the
    // longer one.
    manager->ShowInterstitial(1.0f);
    manager->ShowInterstitial(1.5f);
    world.LoadScene("Second");
    stepSeconds(2.0);
    EXPECT_EQ(callsOf("ShowInterstitial"), 2);
}

TEST_F(HuaweiManagerTest, RewardReportsRunTheStoredActionsUntilTheNextRequestReplacesThem) {
    int a = 0;
    int b = 0;
    int failed = 0;
    manager->ShowReward([&] { ++a; }, nullptr);
    EXPECT_EQ(callsOf("ShowRewardVideoAd"), 1);
    // No failure action was given, so this report must pass without running anything.
    report("0");
    EXPECT_EQ(a, 0);
    report("1");
    report("1");
    EXPECT_EQ(a, 2) << "the completion action stays stored after it runs";
    // Only the exact text "1" completes a reward; a trailing blank is enough to miss it.
    for (const char* other : {"", "2", "1 ", "true"}) {
        report(other);
    }
    EXPECT_EQ(a, 2);
    // Ignored results are logged as well: one "0", two "1" and four others make 7.
    EXPECT_EQ(platform::Log::countContaining("HuaweiManagerLog CallBack:SuccessReward  : result["),
              7u);
    EXPECT_TRUE(platform::Log::contains("SuccessReward  : result[] ; ShowTime["));

    // Both actions are replaced together, so the next "1" raises b and leaves a at 2.
    manager->ShowReward([&] { ++b; }, [&] { ++failed; });
    report("1");
    report("0");
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(failed, 1);

    manager->ShowReward([&] { ++a; }, nullptr);
    report("0");
    EXPECT_EQ(failed, 1) << "a new request clears the old failure action";
}

TEST_F(HuaweiManagerTest, ANativeRewardStoresItsActionAndAsksForType1AtPosition4) {
    int paid = 0;
    // Native rewards use the same result message as ShowReward, so a "1" report runs this action
    // too.
    manager->ShowNativeReward([&] { ++paid; }, nullptr);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].method, "ShowNativeAdReward");
    EXPECT_EQ(host.calls[0].args, (HostArguments{1, 4}));
    EXPECT_TRUE(platform::Log::contains("HuaweiManagerLog: ShowNativeReward"));
    report("1");
    EXPECT_EQ(paid, 1);
}

TEST_F(HuaweiManagerTest, NativeTypesMapToTheirHostCallsAndLogAfterIt) {
    struct Case {
        HuaweiManager::NativeType type;
        const char* method;
        HostArguments args;
        const char* line;
    };
    using T = HuaweiManager::NativeType;
    // Normal, SBanner and LBanner share one host method and pass 0, 2 or 3 before the position.
    // Inter has a method of its own and does not pass the position on.
    const Case cases[] = {
        {T::Normal, "ShowNativeAd", {0, 9}, "HuaweiManagerLog ShowNative NativeType.Normal"},
        {T::Inter, "ShowNativeOrInter", {}, "HuaweiManagerLog ShowNative NativeType.Inter"},
        {T::SBanner, "ShowNativeAd", {2, 9}, "HuaweiManagerLog ShowNative NativeType.SBanner"},
        {T::LBanner, "ShowNativeAd", {3, 9}, "HuaweiManagerLog ShowNative NativeType.LBanner"},
    };
    for (const Case& c : cases) {
        host.calls.clear();
        platform::Log::clear();
        // The forced failure makes the adapter write its own line at the moment of the host call.
        // Finding that line first and the title second proves that the manager logs after calling.
        host.failure = "host says no";
        manager->ShowNative(c.type, 9);
        ASSERT_EQ(host.calls.size(), 1u) << c.line;
        EXPECT_EQ(host.calls[0].method, c.method);
        EXPECT_EQ(host.calls[0].args, c.args);
        ASSERT_EQ(platform::Log::lines().size(), 2u);
        EXPECT_NE(platform::Log::lines()[0].text.find("callSdk"), std::string::npos);
        EXPECT_NE(platform::Log::lines()[1].text.find(c.line), std::string::npos);
    }
    host.calls.clear();
    platform::Log::clear();
    // A type value without a mapping reaches neither the host nor the log.
    manager->ShowNative(static_cast<T>(4), 9);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(platform::Log::lines().empty());
}

TEST_F(HuaweiManagerTest, BannersAndHidesForwardWithTheirLogTitles) {
    manager->ShowBanner(2);
    manager->HideBanner();
    manager->HideNative();
    manager->HideNative("n7");
    ASSERT_EQ(host.calls.size(), 4u);
    EXPECT_EQ(host.calls[0].args, (HostArguments{2}));
    EXPECT_EQ(host.calls[1].method, "HideBanner");
    // Without a name no argument is sent, and with one the name goes to the host. The log title is
    // the same for both and omits the name, so it is counted twice below.
    EXPECT_EQ(host.calls[2].args, HostArguments{});
    EXPECT_EQ(host.calls[3].args, (HostArguments{std::string("n7")}));
    EXPECT_TRUE(platform::Log::contains("HuaweiManagerLog: ShowBanner : pos[2] ; ShowTime["));
    EXPECT_EQ(platform::Log::countContaining("HuaweiManagerLog: HideNative ; ShowTime["), 2u);
}

TEST_F(HuaweiManagerTest, ASecondManagerInALaterSceneRemovesItselfAndTheFirstStays) {
    world.LoadScene("Second");
    // Gives the requested scene load and the removal of the duplicate time to finish before
    // objects are counted.
    step(2);
    EXPECT_EQ(HuaweiManager::Instance.get(), manager);
    EXPECT_EQ(world.FindObjectsOfType<HuaweiManager>().size(), 1u);
    // Still one start line: the second manager goes away without announcing itself.
    EXPECT_EQ(platform::Log::countContaining("ShowBanner;LoadInterstitial;LoadRewardVideoAd"), 1u);
    int paid = 0;
    manager->ShowReward([&] { ++paid; }, nullptr);
    // Sent by object name, so this also shows that the surviving manager is the one that receives
    // results.
    report("1");
    EXPECT_EQ(paid, 1);
}

}  // namespace
