#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"

namespace game {

/// Where a banner stands.
enum class BannerPosition : std::int32_t {
    Bottom = 0,
    Top = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

/// How large a banner is.
enum class BannerSize : std::int32_t {
    Banner = 0,
    SmartBanner = 1,
    MediumRectangle = 2,
    IABBanner = 3,
    Leaderboard = 4
};

/// The advert identifiers and store links the scene author sets, handed to the components
/// that use them when it wakes, and the game's own store links built from its application
/// identifier.
class AdsIds final : public platform::Behaviour {
  public:
    /// The game's application identifier in the store.
    static constexpr const char* kApplicationIdentifier = "city.kestrel.game";

    BannerPosition bannerPosition = BannerPosition::Bottom;  ///< to `AdMob::bannerPosition`
    BannerSize bannerSize = BannerSize::Banner;              ///< to `AdMob::bannerSize`
    std::string adMobBanner;                                 ///< to `AdMob::bannerID`
    std::string adMobInterstitial;                           ///< to `AdMob::interstitialID`
    std::string applovinSdkKey;                              ///< to `Lovin::sdkKey`
    std::string mainPlistUrl;         ///< the promotion list, to `GetSplashLink::mainServerUrl`
    std::string moreGamesPlayStore;   ///< the maker's store listing, to `moreGames`
    std::string chartboostId;         ///< kept here only
    std::string chartboostSignature;  ///< kept here only
    std::string vungleId;             ///< kept here only
    std::string vunglePlacementId;    ///< kept here only

    /// The game's store details page: "https://play.google.com/store/apps/details?id=" and
    /// the identifier. The promotion panels compare links against exactly this.
    static std::string appId;
    /// The store app's own link to the same page ("market://details?id=" and the identifier).
    static std::string reviewUrl;
    /// The maker's store listing.
    static std::string moreGames;

    void Awake() override;
};

}  // namespace game
