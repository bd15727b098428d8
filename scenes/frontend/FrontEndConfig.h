#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/stores/GamePlayStore.h"

namespace scenes {

/// One item of the gun store: its display name and price in coins.
struct StoreItemConfig {
    std::string name;
    int price = 0;
};

/// One ammunition pack of the in-game shop.
struct AmmoPackConfig {
    int price = 0;  ///< coins
    int ammo = 0;   ///< rounds
};

/// One offer of the video-reward store.
struct VideoOfferConfig {
    int videos = 1;  ///< videos to watch
    int reward = 0;  ///< coins paid
};

/// The front end's author values: prices, offers, delays and the screens' texts, read from
/// `assets/frontend.json` (documented in `assets/frontend.md`). Every value has a default,
/// so a missing or damaged file still gives a playable front end.
struct FrontEndConfig {
    int startupDelay = 3;                                  ///< seconds on the start-up card
    std::vector<int> characterPrices{0, 800, 2000, 4500};  ///< by character index
    std::vector<StoreItemConfig> gunStoreItems;            ///< items 0 to 7
    std::vector<AmmoPackConfig> ammoPacks{{100, 60}, {250, 180}, {600, 500}};
    std::vector<game::HealthRefill> healthRefills{
        {"Quater", 25.0f, 500}, {"Half", 50.0f, 900}, {"Full", 100.0f, 1500}};
    game::HealthRefill quickRefill{"btnHealth", 100.0f, 50};
    std::array<VideoOfferConfig, 4> videoOffers{{{2, 100}, {5, 300}, {10, 700}, {20, 1500}}};
    int ratingBonus = 1000;  ///< coins added to the rating bonus counter
    std::string ratingLink = "market://details?id=com.kestrelcity.game";
    std::map<std::string, std::string> texts;  ///< interface texts by key

    FrontEndConfig();
    /// The text under `key`, or the key itself (logged once) when there is none.
    const std::string& text(const std::string& key) const;
};

/// Reads `file`; a missing or malformed file, a wrong type or a value out of range is logged
/// and the default kept.
FrontEndConfig loadFrontEndConfig(const std::filesystem::path& file);

}  // namespace scenes
