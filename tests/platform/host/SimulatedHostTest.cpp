/*
 * Drives a simulated advert host through named bridge calls and checks what it reports back, what
 * it draws over the game and how it pauses it. A request goes through HostActivity to the host,
 * which puts an overlay in the world; when a video ends, is skipped or is refused, the host sends
 * a result string to the receiver object. Frames must be stepped for an advert to run down. The
 * last test covers two other host modes, one with no host and one whose calls throw.
 */
#include <gtest/gtest.h>

#include "platform/core/Scenes.h"
#include "platform/host/FailingHost.h"
#include "platform/host/HostSetup.h"
#include "platform/host/SimulatedHost.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using platform::host::HostActivity;
using platform::host::HostError;
using platform::host::SimulatedHost;

// Stands where the game's advert manager stands and keeps the host's reports.
class ReportReceiver final : public platform::Behaviour {
  public:
    void SuccessReward(const std::string& result) {
        reports.push_back(result);
        // The flag sticks once set, so one check after several reports covers them all.
        reportedWhilePaused = reportedWhilePaused || world().applicationPaused();
    }
    const platform::OperationTable* operations() const override {
        // The table maps the operation name to the member function, so the method can be found by
        // string. It is static because callers receive a pointer that must outlive this call.
        static const platform::OperationTable table{
            {"SuccessReward", &ReportReceiver::SuccessReward}};
        return &table;
    }
    std::vector<std::string> reports;
    bool reportedWhilePaused = false;
};

class SimulatedHostTest : public ui_testing::UiFixture {
  protected:
    SimulatedHostTest()
        : host(SimulatedHost::install(world, {.receiverObject = "AdReceiver",
                                              .interstitialSeconds = 2.0f,
                                              .videoSeconds = 5.0f})) {
        // The name must equal the receiverObject given to the host above, or its reports find no
        // receiver.
        auto& object = world.CreateGameObject("AdReceiver");
        world.DontDestroyOnLoad(object);
        receiver = &object.AddComponent<ReportReceiver>();
        world.scenes().add("Game", [this](platform::World&) {
            makeButton(makeCanvas("GameCanvas"), "GameButton", 640.0f, 360.0f, 300.0f, 100.0f);
        });
        world.LoadSceneImmediately("Game");
        step();
    }

    void ask(const char* method) { HostActivity::obtain().call("Player", method, {}); }

    SimulatedHost& host;
    ReportReceiver* receiver = nullptr;
};

TEST_F(SimulatedHostTest, AVideoCountsRealTimeSoItRunsToItsEndWhileTheGameIsPaused) {
    world.setTimeScale(0.0f);
    ask("ShowRewardVideoAd");
    stepSeconds(5.1);
    EXPECT_EQ(receiver->reports, std::vector<std::string>{"1"});
}

TEST_F(SimulatedHostTest, AVideoRunToItsEndReportsOneAndTheOverlayGoes) {
    ask("ShowRewardVideoAd");
    // 4.8 s falls short of the 5 s video; another 0.3 s makes 5.1 and ends it.
    stepSeconds(4.8);
    EXPECT_TRUE(receiver->reports.empty());
    EXPECT_NE(world.Find("HostAdvertPanel"), nullptr);
    stepSeconds(0.3);
    EXPECT_EQ(receiver->reports, std::vector<std::string>{"1"});
    EXPECT_EQ(host.showing(), SimulatedHost::Showing::Nothing);
    EXPECT_EQ(world.Find("HostAdvertPanel"), nullptr);
    EXPECT_TRUE(ui.clickByName("GameButton"));
}

TEST_F(SimulatedHostTest, AnAdvertCoversTheGamesButtonsUntilItsCloseControlIsPressed) {
    ask("ShowInterstitial");
    step();
    EXPECT_FALSE(ui.clickByName("GameButton"));
    EXPECT_TRUE(logged("it is covered by \"HostAdvertPanel\""));
    EXPECT_TRUE(ui.clickByName("HostAdvertClose"));
    step();
    EXPECT_EQ(host.showing(), SimulatedHost::Showing::Nothing);
    EXPECT_TRUE(ui.clickByName("GameButton"));
    step();
    EXPECT_EQ(clicks, std::vector<std::string>{"GameButton"});
    EXPECT_TRUE(receiver->reports.empty()) << "an interstitial reports nothing";
}

TEST_F(SimulatedHostTest, AnInterstitialClosesByItselfAndSurvivesASceneLoad) {
    ask("ShowNativeOrInter");
    world.LoadScene("Game");
    // The scene is replaced at the end of the first frame, with the advert still open. After 2.1 s
    // in total the 2 s interstitial has closed itself.
    stepSeconds(1.0);
    EXPECT_NE(world.Find("HostAdvertPanel"), nullptr);
    stepSeconds(1.1);
    EXPECT_EQ(host.showing(), SimulatedHost::Showing::Nothing);
}

TEST_F(SimulatedHostTest, AVideoSkippedEarlyReportsZeroAndARequestDuringAnAdvertIsTurnedDown) {
    ask("ShowInterstitial");
    ask("ShowRewardVideoAd");
    // The refusal is reported inside the call, with no frame between, and the interstitial stays
    // up.
    EXPECT_EQ(receiver->reports, std::vector<std::string>{"0"});
    EXPECT_EQ(host.showing(), SimulatedHost::Showing::Interstitial);
    host.close();
    ask("ShowRewardVideoAd");
    stepSeconds(1.0);
    step();
    EXPECT_TRUE(ui.clickByName("HostAdvertClose"));
    step();
    EXPECT_EQ(receiver->reports, (std::vector<std::string>{"0", "0"}));
}

TEST_F(SimulatedHostTest, TheGameStandsStillUnderAFullScreenAdvertAndResumesAsItWas) {
    struct Case {
        const char* method;
        platform::host::HostArguments args;
        float timeScale;
        bool closeEarly;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"ShowInterstitial", {}, 1.0f, false, {}},
        {"ShowInterstitial", {}, 0.0f, true, {}},  // the game's own pause outlives the advert
        {"ShowRewardVideoAd", {}, 0.5f, false, {"1"}},
        {"ShowNativeAdReward", {1, 4}, 1.0f, true, {"0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        receiver->reports.clear();
        world.setTimeScale(c.timeScale);
        HostActivity::obtain().call("Player", c.method, c.args);
        // Read after the request, so the exact comparison below shows that no game time at all
        // passes during the advert.
        const double gameTime = world.time().time;
        stepSeconds(1.0);
        EXPECT_TRUE(world.applicationPaused());
        EXPECT_EQ(world.time().time, gameTime);
        if (c.closeEarly) {
            EXPECT_TRUE(ui.clickByName("HostAdvertClose"));
            step();
        } else {
            // Six seconds in total outlast both the 2 s interstitial and the 5 s video.
            stepSeconds(5.0);
        }
        EXPECT_FALSE(world.applicationPaused());
        // The game's own time scale, 0 or 0.5 included, must come back unchanged and not be reset
        // to 1.
        EXPECT_EQ(world.time().timeScale, c.timeScale);
        EXPECT_EQ(receiver->reports, c.reports);
        EXPECT_FALSE(receiver->reportedWhilePaused);
    }
}

TEST_F(SimulatedHostTest, MethodsAreToldApartByTheirParameterListsAsOnTheHost) {
    auto& bridge = HostActivity::obtain();
    EXPECT_NO_THROW(bridge.call("Player", "HideNativeAd", {}));
    EXPECT_NO_THROW(bridge.call("Player", "HideNativeAd", {std::string("n")}));
    EXPECT_NO_THROW(bridge.call("Player", "ShowBanner", {std::string("b"), 1}));
    EXPECT_TRUE(host.bannerShowing());
    // The argument types must match in order: a string then a number is accepted, the reverse
    // throws.
    EXPECT_THROW(bridge.call("Player", "ShowBanner", {1, std::string("b")}), HostError);
    EXPECT_THROW(bridge.call("Player", "ShowNativeReward", {1, 4}), HostError);
    // A query with a result is refused by call, and a method without one by callForString, so the
    // two entry points are not interchangeable.
    EXPECT_THROW(bridge.call("Player", "GetIsOpenBanner", {}), HostError);
    EXPECT_THROW(bridge.callForString("Player", "ShowInterstitial", {}), HostError);
    EXPECT_EQ(bridge.callForString("Player", "GetIsOpenBanner", {}), "1");
    bridge.call("Player", "ShowNativeAdCallback", {std::string("n9"), 0, 1});
    EXPECT_EQ(bridge.callForString("Player", "IsNativeShowing", {std::string("n9")}), "1");
    EXPECT_EQ(bridge.callForString("Player", "IsNativeShowing", {std::string("n8")}), "0");
}

TEST(HostSetup, OffLeavesNoHostAndFailRaisesOnEveryCall) {
    {
        // The block ends this world's life, so the second host is installed with the first world
        // gone, and the last check sees no host.
        platform::World world;
        platform::host::installHost(world, platform::host::HostMode::None);
        EXPECT_EQ(HostActivity::current(), nullptr);
        EXPECT_THROW(HostActivity::obtain(), HostError);
    }
    {
        platform::World world;
        platform::host::installHost(world, platform::host::HostMode::Failing);
        auto& bridge = HostActivity::obtain();
        EXPECT_THROW(bridge.call("Player", "ShowInterstitial", {}), HostError);
        EXPECT_THROW(bridge.callForString("Player", "GetIsOpenBanner", {}), HostError);
    }
    EXPECT_EQ(HostActivity::current(), nullptr) << "the host goes with its world";
}

}  // namespace
