#pragma once

#include <memory>
#include <string>

#include "game/ads/AdsIds.h"
#include "platform/core/Behaviour.h"
#include "platform/host/AdClient.h"

namespace game {

/// Banners and interstitials through the mobile advert library (on the desktop its
/// stand-in). Every library event is logged; nothing retries a banner, and an interstitial
/// that has not loaded is asked for again the next time `IsInterstitialReady` is.
class AdMob final : public platform::Behaviour {
  public:
    static std::string bannerID;           ///< from `AdsIds::adMobBanner`
    static std::string interstitialID;     ///< from `AdsIds::adMobInterstitial`
    static BannerSize bannerSize;          ///< from `AdsIds::bannerSize`
    static BannerPosition bannerPosition;  ///< from `AdsIds::bannerPosition`

    /// Keeps its object across scene loads, translates the banner settings and asks for the
    /// first interstitial.
    void Start() override;

    /// A new banner view with `bannerID`, loaded with a plain request.
    static void RequestBanner();
    /// A new interstitial with `interstitialID`, loaded with a plain request.
    static void RequestInterstitial();
    /// Whether the current interstitial has loaded; if not, asks for a new one.
    static bool IsInterstitialReady();
    /// Shows the current interstitial and asks for the next.
    static void ShowInterstitial();
    static void HideBanner();
    static void DestroyBanner();

    /// The library's banner size and position as last translated.
    static platform::host::AdSize adSize;
    static platform::host::AdPosition adPosition;
    /// The library objects of the last requests (a new request replaces, never destroys).
    static std::shared_ptr<platform::host::AdObject> bannerView;
    static std::shared_ptr<platform::host::AdObject> interstitial;
};

}  // namespace game
