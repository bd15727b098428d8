/*
 * Holds one current banner and one current interstitial in static members, so any caller can use
 * them without an instance. Start turns the scene settings into the library's own types and
 * requests the first interstitial, so the ad unit and layout statics must be filled before it
 * runs; a banner appears only after RequestBanner. Each request asks the current AdClient for a
 * new object, hooks up logging and starts the load. Without a client the request logs a failure
 * and keeps the old pointer.
 */
#include "game/ads/AdMob.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game {

using platform::Log;
using platform::host::AdClient;
using platform::host::AdPosition;
using platform::host::AdSize;

std::string AdMob::bannerID;
std::string AdMob::interstitialID;
BannerSize AdMob::bannerSize = BannerSize::Banner;
BannerPosition AdMob::bannerPosition = BannerPosition::Bottom;
AdSize AdMob::adSize = AdSize::Banner;
AdPosition AdMob::adPosition = AdPosition::Bottom;
std::shared_ptr<platform::host::AdObject> AdMob::bannerView;
std::shared_ptr<platform::host::AdObject> AdMob::interstitial;

void AdMob::Start() {
    world().DontDestroyOnLoad(gameObject());
    // The two enums are matched by number, so their values must stay in step: Top is 1 and becomes
    // the AdPosition numbered 1. A number outside the library's range, such as -1, is not cast and
    // adPosition keeps its present value.
    const auto position = static_cast<int>(bannerPosition);
    if (position >= 0 && position <= static_cast<int>(AdPosition::Center)) {
        adPosition = static_cast<AdPosition>(position);
    }
    const auto size = static_cast<int>(bannerSize);
    if (size >= 0 && size <= static_cast<int>(AdSize::Leaderboard)) {
        adSize = static_cast<AdSize>(size);
    }
    RequestInterstitial();
}

void AdMob::RequestBanner() {
    AdClient* library = AdClient::current();
    if (!library) {
        Log::Info("HandleFailedToReceiveAd event received with message: no advert library");
        return;
    }
    bannerView = library->createBanner(bannerID, adSize, adPosition);
    // Handlers are attached before LoadAd so that an outcome reported during that call is logged
    // too.
    bannerView->events.loaded = [] { Log::Info("HandleAdLoaded event received."); };
    bannerView->events.failedToLoad = [](const std::string& message) {
        Log::Info("HandleFailedToReceiveAd event received with message: " + message);
    };
    bannerView->events.opened = [] { Log::Info("HandleAdOpened event received"); };
    bannerView->events.closed = [] { Log::Info("HandleAdClosed event received"); };
    bannerView->events.leftApplication = [] {
        Log::Info("HandleAdLeftApplication event received");
    };
    bannerView->LoadAd();
}

void AdMob::RequestInterstitial() {
    AdClient* library = AdClient::current();
    if (!library) {
        Log::Info("HandleInterstitialFailedToLoad event received with message: no advert library");
        return;
    }
    interstitial = library->createInterstitial(interstitialID);
    interstitial->events.loaded = [] { Log::Info("HandleInterstitialLoaded event received."); };
    interstitial->events.failedToLoad = [](const std::string& message) {
        Log::Info("HandleInterstitialFailedToLoad event received with message: " + message);
    };
    interstitial->events.opened = [] { Log::Info("HandleInterstitialOpened event received"); };
    interstitial->events.closed = [] { Log::Info("HandleInterstitialClosed event received"); };
    interstitial->events.leftApplication = [] {
        Log::Info("HandleInterstitialLeftApplication event received");
    };
    interstitial->LoadAd();
}

// A null interstitial, as after a Start with no advert library, counts as not ready. The answer is
// false even if the new request loads at once; the next call sees it.
bool AdMob::IsInterstitialReady() {
    if (interstitial && interstitial->IsLoaded()) {
        return true;
    }
    RequestInterstitial();
    return false;
}

// IsLoaded is not consulted here, so a caller that needs to know asks IsInterstitialReady first.
void AdMob::ShowInterstitial() {
    if (interstitial) {
        interstitial->Show();
    }
    RequestInterstitial();
}

void AdMob::HideBanner() {
    if (bannerView) {
        bannerView->Hide();
    }
}

void AdMob::DestroyBanner() {
    if (bannerView) {
        bannerView->Destroy();
    }
}

}  // namespace game
