/*
 * Pins the contract between the static adapter functions and the host activity: which method is
 * called, with which arguments, and whether an answer is expected. A RecordingHost is the current
 * host from its construction to its destruction, so the first three tests keep one alive around
 * their calls and the last runs without any. Host failures must end as log lines instead of
 * exceptions, and integer queries fall back to zero.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/ads/DravikAdapter.h"
#include "platform/core/Log.h"
#include "tests/game/ads/RecordingHost.h"

namespace {

using game::DravikAdapter;
using platform::host::HostArguments;
using testing_support::RecordingHost;

// The gap between the two words is a no-break space, so a search text typed with an ordinary space
// would not match.
const std::string kErrorLine = "callSdk\u00A0error:";

TEST(DravikAdapter, EveryOperationCallsItsHostMethodWithItsArgumentsInOrder) {
    struct Case {
        const char* operation;
        std::function<void()> run;
        const char* method;
        HostArguments args;
        // True for operations that wait for an answer through callForString, false for those that
        // go through call.
        bool query;
    };
    // Host names do not always equal the adapter's: ShowNativeReward calls ShowNativeAdReward, and
    // GetNativeTrigger2 calls GetTiming_trigger2. Overloads share one host method and differ only
    // in the arguments, as with ShowBanner sending {2} or {"b", 1}.
    const Case cases[] = {
        {"ShowBanner(int)", [] { DravikAdapter::ShowBanner(2); }, "ShowBanner", {2}, false},
        {"HideBanner()", [] { DravikAdapter::HideBanner(); }, "HideBanner", {}, false},
        {"ShowInterstitial",
         [] { DravikAdapter::ShowInterstitial(); },
         "ShowInterstitial",
         {},
         false},
        {"LoadInterstitial",
         [] { DravikAdapter::LoadInterstitial(); },
         "LoadInterstitial",
         {},
         false},
        {"LoadRewardVideoAd",
         [] { DravikAdapter::LoadRewardVideoAd(); },
         "LoadRewardVideoAd",
         {},
         false},
        {"ShowRewardVideoAd",
         [] { DravikAdapter::ShowRewardVideoAd(); },
         "ShowRewardVideoAd",
         {},
         false},
        {"ShowNativeAd", [] { DravikAdapter::ShowNativeAd(3, 5); }, "ShowNativeAd", {3, 5}, false},
        {"ShowNativeOrInter",
         [] { DravikAdapter::ShowNativeOrInter(); },
         "ShowNativeOrInter",
         {},
         false},
        {"ShowNativeReward",
         [] { DravikAdapter::ShowNativeReward(1, 4); },
         "ShowNativeAdReward",
         {1, 4},
         false},
        {"HideNativeAd()", [] { DravikAdapter::HideNativeAd(); }, "HideNativeAd", {}, false},
        {"HideNativeAd(string)",
         [] { DravikAdapter::HideNativeAd("n1"); },
         "HideNativeAd",
         {std::string("n1")},
         false},
        {"IsNativeShowing",
         [] { DravikAdapter::IsNativeShowing("n2"); },
         "IsNativeShowing",
         {std::string("n2")},
         true},
        {"GetTiming_trigger",
         [] { DravikAdapter::GetTiming_trigger(); },
         "GetTiming_trigger",
         {},
         true},
        {"GetNativeTrigger2",
         [] { DravikAdapter::GetNativeTrigger2(); },
         "GetTiming_trigger2",
         {},
         true},
        {"GetIsOpenBanner", [] { DravikAdapter::GetIsOpenBanner(); }, "GetIsOpenBanner", {}, true},
        {"GetIsOpenGameAD", [] { DravikAdapter::GetIsOpenGameAD(); }, "GetIsOpenGameAD", {}, true},
        {"ShowBanner(string, int)",
         [] { DravikAdapter::ShowBanner("b", 1); },
         "ShowBanner",
         {std::string("b"), 1},
         false},
        {"HideBanner(string)",
         [] { DravikAdapter::HideBanner("b"); },
         "HideBanner",
         {std::string("b")},
         false},
        {"GetSkipCloseTime",
         [] { DravikAdapter::GetSkipCloseTime(); },
         "GetSkipCloseTime",
         {},
         true},
        {"ShowNativeAdCallback",
         [] { DravikAdapter::ShowNativeAdCallback("c", 2, 7); },
         "ShowNativeAdCallback",
         {std::string("c"), 2, 7},
         false},
    };
    for (const Case& c : cases) {
        // A new host for each case starts with an empty call list, so exactly one entry is
        // expected.
        RecordingHost host;
        c.run();
        // Stops the test here if nothing was recorded, because the next lines index the first
        // call.
        ASSERT_EQ(host.calls.size(), 1u) << c.operation;
        EXPECT_EQ(host.calls[0].className, DravikAdapter::JAVA_CLASS_Name) << c.operation;
        EXPECT_EQ(host.calls[0].method, c.method) << c.operation;
        EXPECT_EQ(host.calls[0].args, c.args) << c.operation;
        EXPECT_EQ(host.calls[0].forString, c.query) << c.operation;
    }
}

TEST(DravikAdapter, IntegerQueriesReadTheHostsTextAsADecimalNumberOrZero) {
    struct Case {
        const char* answer;
        int expected;
    };
    // Blanks around the number are dropped and one sign is allowed, but the rest must be digits to
    // the end, so "7a" and "1.5" give 0. 2147483647 still fits, while 2147483648 gives 0 and does
    // not wrap. The lowest int is written as a subtraction because its digits alone exceed an int.
    const Case cases[] = {
        {"1", 1},          {" 7 ", 7},
        {"\t-12\n", -12},  {"+3", 3},
        {"yes", 0},        {"", 0},
        {"7a", 0},         {"+-3", 0},
        {"- 3", 0},        {"2147483647", 2147483647},
        {"2147483648", 0}, {"-2147483648", -2147483647 - 1},
        {"1.5", 0},        {"0x10", 0},
    };
    for (const Case& c : cases) {
        RecordingHost host;
        host.answer = c.answer;
        EXPECT_EQ(DravikAdapter::GetIsOpenBanner(), c.expected) << '"' << c.answer << '"';
    }
}

TEST(DravikAdapter, AFailedHostCallLogsOneCallSdkLineAndTheNextCallRunsNormally) {
    // The log is shared between tests, and the exact counts below need it empty.
    platform::Log::clear();
    RecordingHost host;
    host.failure = "no method ShowInterstitial";
    // The host throws HostError here; the call must return normally and leave a single line.
    DravikAdapter::ShowInterstitial();
    EXPECT_EQ(platform::Log::countContaining(kErrorLine), 1u);
    EXPECT_TRUE(platform::Log::contains(kErrorLine + "no method ShowInterstitial"));

    // The failure is still set, and the host throws before it returns this answer. The text query
    // therefore yields an empty string and the integer query 0, each adding a line, which makes
    // three.
    host.answer = "5";
    EXPECT_EQ(DravikAdapter::GetJavaValue("GetSkipCloseTime", {}), "");
    EXPECT_EQ(DravikAdapter::GetSkipCloseTime(), 0);
    EXPECT_EQ(platform::Log::countContaining(kErrorLine), 3u);

    host.failure.clear();
    EXPECT_EQ(DravikAdapter::GetSkipCloseTime(), 5);
    // Failed calls are recorded before they throw, so the three failures and the one success add
    // up to 4.
    EXPECT_EQ(host.calls.size(), 4u);
    EXPECT_EQ(platform::Log::countContaining(kErrorLine), 3u);
}

TEST(DravikAdapter, WithoutAnyHostEveryCallLogsAndQueriesReadZero) {
    platform::Log::clear();
    // Precondition: the hosts of earlier tests must have unregistered themselves.
    ASSERT_EQ(platform::host::HostActivity::current(), nullptr);
    DravikAdapter::ShowRewardVideoAd();
    EXPECT_EQ(DravikAdapter::IsNativeShowing("x"), 0);
    // One action and one query, each logging once.
    EXPECT_EQ(platform::Log::countContaining(kErrorLine + "no host activity"), 2u);
}

}  // namespace
