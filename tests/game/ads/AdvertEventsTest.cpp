/*
 * Feeds advert events and requests to the game's advert components and checks the sound, coins,
 * links and log lines that result. The first test classifies raw event strings without a world;
 * the others add a component to a fixture world and drive it by messages, direct calls or frame
 * steps. Events are addressed by object name, so the object must exist before anything is sent to
 * it. Saved preferences, the reward code and the advert handles are static state shared between
 * tests, which is why they are set before use and put back afterwards.
 */
#include <gtest/gtest.h>

#include "game/ads/AdMob.h"
#include "game/ads/AdsIds.h"
#include "game/ads/AppLovinEvents.h"
#include "game/ads/Lovin.h"
#include "game/ads/ShowAds.h"
#include "game/state/GlobalConstant.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/host/AdClient.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/WorldFixture.h"

namespace {

using game::AppLovinEvent;
using game::readAppLovinEvent;

TEST(AppLovinEvents, RewardsNeedAnAmountAndAThirdFieldOtherEventsAreExact) {
    struct Case {
        const char* text;
        AppLovinEvent event;
    };
    // The amount may have blanks around it or a fraction, and the third field may be empty as long
    // as its separator is present: "| 7 |" is a reward, while "|10" alone is not. Plain events
    // must match to the letter, so a trailing blank or lower case gives Unknown.
    const Case cases[] = {
        {"REWARDAPPROVEDINFO|10|coins", AppLovinEvent::Reward},
        {"REWARDAPPROVEDINFO|2.5|x|more", AppLovinEvent::Reward},
        {"REWARDAPPROVEDINFO| 7 |", AppLovinEvent::Reward},
        {"REWARDAPPROVEDINFO|10", AppLovinEvent::BadReward},
        {"REWARDAPPROVEDINFO|ten|coins", AppLovinEvent::BadReward},
        {"REWARDAPPROVEDINFO||coins", AppLovinEvent::BadReward},
        {"DISPLAYEDINTER", AppLovinEvent::Began},
        {"VIDEOBEGAN", AppLovinEvent::Began},
        {"HIDDENINTER", AppLovinEvent::Ended},
        {"VIDEOSTOPPED", AppLovinEvent::Ended},
        {"LOADEDINTER", AppLovinEvent::Accepted},
        {"LOADFAILED", AppLovinEvent::Accepted},
        {"VIDEOBEGAN ", AppLovinEvent::Unknown},
        {"videobegan", AppLovinEvent::Unknown},
        {"", AppLovinEvent::Unknown},
    };
    for (const Case& c : cases) {
        // The quotes make the empty text and the trailing blank visible in a failure message.
        EXPECT_EQ(readAppLovinEvent(c.text), c.event) << '"' << c.text << '"';
    }
}

// A world with the audio listener, the saved coins and a code-5 reward pending.
class AdvertEventsTest : public testing_support::WorldFixture {
  protected:
    AdvertEventsTest() {
        platform::installAudioSystem(world, platform::AudioOutput::Silent, "");
        platform::PlayerPrefs::DeleteAll();
        game::GlobalConstant::watchVideo = 5;
        listener = &world.services().find<platform::AudioSystem>()->listener;
    }
    // Preferences and the reward code outlive the world, so a value left here would leak into the
    // next test.
    ~AdvertEventsTest() override {
        platform::PlayerPrefs::DeleteAll();
        game::GlobalConstant::watchVideo = 1;
    }
    static int coins() { return platform::PlayerPrefs::GetInt("coins"); }
    // Passes the address of the caller's string. The tests read the effect right after sending,
    // without a step, so the message has to be handled within the call.
    void send(const std::string& object, const std::string& ev) {
        world.SendMessage(object, "onAppLovinEventReceived", &ev);
    }

    platform::AudioListener* listener = nullptr;
};

TEST_F(AdvertEventsTest, LovinSilencesAdvertsAndPaysAWellFormedRewardOnce) {
    world.CreateGameObject("Lovin").AddComponent<game::Lovin>();
    step();
    send("Lovin", "VIDEOBEGAN");
    EXPECT_EQ(listener->volume, 0.0f);
    // Two fields only, so this reads as BadReward; the advert's silence must hold until a valid
    // event ends it.
    send("Lovin", "REWARDAPPROVEDINFO|10");
    EXPECT_EQ(listener->volume, 0.0f) << "a malformed reward changes nothing";
    EXPECT_EQ(coins(), 0);
    // The payment follows the pending code, not the event's amount: code 5 adds 50 coins although
    // the text says 10.
    send("Lovin", "REWARDAPPROVEDINFO|10|coins");
    EXPECT_EQ(listener->volume, 1.0f);
    EXPECT_EQ(coins(), 50);
    // A further advert that opens and closes brings the volume back to 1 but leaves the balance at
    // 50, so ending an advert does not pay by itself.
    send("Lovin", "DISPLAYEDINTER");
    send("Lovin", "HIDDENINTER");
    EXPECT_EQ(listener->volume, 1.0f);
    EXPECT_EQ(coins(), 50);
}

TEST_F(AdvertEventsTest, TheListenerPausesTheSoundAndPaysNothing) {
    // This component uses the listener's pause flag where Lovin uses its volume. A complete reward
    // only resumes the sound: the coins stay at 0 even though code 5 is pending.
    world.CreateGameObject("Listener").AddComponent<game::AppLovinAdEventListener>();
    send("Listener", "DISPLAYEDINTER");
    EXPECT_TRUE(listener->pause);
    send("Listener", "REWARDAPPROVEDINFO|x|coins");
    EXPECT_TRUE(listener->pause);
    send("Listener", "REWARDAPPROVEDINFO|10|coins");
    EXPECT_FALSE(listener->pause);
    send("Listener", "VIDEOBEGAN");
    send("Listener", "VIDEOSTOPPED");
    EXPECT_FALSE(listener->pause);
    EXPECT_EQ(coins(), 0);
}

TEST_F(AdvertEventsTest, AdsIdsBuildsTheStoreLinksAndHandsOnTheIdentifiers) {
    // The static links are read without a step, so they must be filled in while the component is
    // being added.
    world.CreateGameObject("AdsIds").AddComponent<game::AdsIds>();
    EXPECT_EQ(game::AdsIds::appId,
              "https://play.google.com/store/apps/details?id=city.kestrel.game");
    EXPECT_EQ(game::AdsIds::reviewUrl, "market://details?id=city.kestrel.game");
}

TEST_F(AdvertEventsTest, AnInterstitialNotYetLoadedShowsNothingAndIsAskedForAgain) {
    platform::host::AdClient::install(world, true);
    game::AdMob::interstitialID = "unit-1";
    game::AdMob::interstitial.reset();
    auto& adsObject = world.CreateGameObject("Ads");
    auto& ads = adsObject.AddComponent<game::ShowAds>();
    // Nothing is loaded yet, so this call only creates a request. The handle exists at once, but
    // the loaded event arrives with the next step.
    ads.AdMobInterstitial();
    EXPECT_FALSE(logged("HandleInterstitialOpened"));
    const auto first = game::AdMob::interstitial;
    ASSERT_TRUE(first);
    step();
    EXPECT_TRUE(logged("HandleInterstitialLoaded event received."));
    // Now loaded, the advert opens and closes within this call, and a new request replaces the
    // handle before it returns.
    ads.AdMobInterstitial();
    EXPECT_TRUE(logged("HandleInterstitialOpened event received"));
    EXPECT_TRUE(logged("HandleInterstitialClosed event received"));
    EXPECT_NE(game::AdMob::interstitial, first) << "the next one is asked for";
    // The handles are static and would outlive the world, so they are dropped while it still
    // exists.
    game::AdMob::interstitial.reset();
    game::AdMob::bannerView.reset();
}

TEST_F(AdvertEventsTest, WithoutAnAdvertNetworkBannersFailWithTheLibrarysMessage) {
    platform::host::AdClient::install(world, false);
    game::AdMob::bannerID = "banner-1";
    game::AdMob::RequestBanner();
    // The failure is reported through an event, so a frame has to run before the log is checked.
    step();
    EXPECT_TRUE(logged(
        "HandleFailedToReceiveAd event received with message: no advert network in this run"));
    game::AdMob::bannerView.reset();
}

}  // namespace
