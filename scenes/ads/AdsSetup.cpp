/*
 * Fills an object's advert identifiers from a JSON file and builds the picture buttons that
 * promote other games. Each scene calls `addAdsIds` while it is being built; that goes through
 * `readConfig`, which matches text keys against a table and passes the two banner choices to
 * `readEnum`. Bad input is logged and skipped, so a scene is still built with whatever values
 * could be read. The badge and the tiles share `addPicture`, and their buttons reach the promotion
 * components through captured `Ref`s.
 */
#include "scenes/ads/AdsSetup.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/ads/AdMob.h"
#include "game/ads/AdsIds.h"
#include "game/ads/DragEvents.h"
#include "game/ads/GetSplashLink.h"
#include "game/ads/Lovin.h"
#include "game/ads/MoreGamesForEnd.h"
#include "game/ads/MoreGamesForMenu.h"
#include "platform/core/AssetFolder.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace scenes {
namespace {

using nlohmann::json;

// One text value of ads.json and the field it fills.
struct TextField {
    const char* key;
    // A pointer to member, so one loop can fill whichever string field the matching row names.
    std::string game::AdsIds::*member;
};

// A key missing from this table is reported as unknown, so a new text setting needs a row here.
// The banner settings are enumerations and are read apart.
const TextField kTextFields[] = {
    {"adMobBanner", &game::AdsIds::adMobBanner},
    {"adMobInterstitial", &game::AdsIds::adMobInterstitial},
    {"applovinSdkKey", &game::AdsIds::applovinSdkKey},
    {"mainPlistUrl", &game::AdsIds::mainPlistUrl},
    {"moreGamesPlayStore", &game::AdsIds::moreGamesPlayStore},
    {"chartboostId", &game::AdsIds::chartboostId},
    {"chartboostSignature", &game::AdsIds::chartboostSignature},
    {"vungleId", &game::AdsIds::vungleId},
    {"vunglePlacementId", &game::AdsIds::vunglePlacementId},
};

// Reads an enumeration value given as a whole number in [0, last]; anything else keeps the
// default with a log line.
template <class E>
void readEnum(const json& table, const char* key, int last, E& out, const std::string& file) {
    // An absent key is no error and keeps the default silently. The test must also come first
    // because `[]` on a const JSON object requires the key to exist.
    if (!table.contains(key)) {
        return;
    }
    const json& value = table[key];
    // The type is tested first because `get` throws on a text. Comparing as `long long` keeps a
    // huge number such as 4294967297 from being narrowed to 1 and accepted; 2.0 is refused as it
    // is not stored as an integer.
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > last) {
        platform::Log::Warning("Ads config " + file + ": '" + key +
                               "' must be a whole number from 0 to " + std::to_string(last) +
                               "; the default is used");
        return;
    }
    out = static_cast<E>(value.get<int>());
}

// Each early return leaves `ids` as it was constructed. Past those checks, one bad entry costs
// only its own field.
void readConfig(platform::World& world, game::AdsIds& ids) {
    const auto* assets = world.services().find<platform::AssetFolder>();
    if (!assets) {
        return;
    }
    const auto path = assets->file("ads.json");
    const std::string file = path.string();
    std::ifstream in(path);
    if (!in) {
        platform::Log::Warning("Ads config " + file + " is missing; no advert identifiers are set");
        return;
    }
    // With exceptions turned off, a syntax error yields a discarded value, which is not an object
    // and so ends in the same warning below.
    const json table = json::parse(in, nullptr, false);
    if (!table.is_object()) {
        platform::Log::Warning("Ads config " + file + " is not a JSON object; it is ignored");
        return;
    }
    for (const auto& [key, value] : table.items()) {
        // Keys starting with an underscore can hold notes. The banner keys are skipped here so
        // that they are not reported as unknown; `readEnum` handles them after the loop.
        if (key.starts_with("_") || key == "bannerPosition" || key == "bannerSize") {
            continue;
        }
        bool known = false;
        for (const TextField& field : kTextFields) {
            if (key != field.key) {
                continue;
            }
            // Set before the type check, so a known key with a wrong type gets one warning and not
            // a second one as unknown.
            known = true;
            if (value.is_string()) {
                ids.*field.member = value.get<std::string>();
            } else {
                platform::Log::Warning("Ads config " + file + ": '" + key + "' must be a text");
            }
        }
        if (!known) {
            platform::Log::Warning("Ads config " + file + ": unknown key '" + key + "'");
        }
    }
    // The numbers are the highest values accepted, and must follow the enumerations if those
    // change.
    readEnum(table, "bannerPosition", 6, ids.bannerPosition, file);
    readEnum(table, "bannerSize", 4, ids.bannerSize, file);
}

// Callers dereference the `RectTransform` without a null check, relying on it being added here.
platform::GameObject& addPicture(platform::World& world, const std::string& name,
                                 platform::Transform& parent) {
    platform::GameObject& object = world.CreateGameObject(name, &parent);
    object.AddComponent<platform::ui::RectTransform>();
    object.AddComponent<platform::ui::Image>().color = {1.0f, 1.0f, 1.0f, 1.0f};
    return object;
}

}  // namespace

game::AdsIds& addAdsIds(platform::World& world, bool fetchPromotion) {
    platform::GameObject& object = world.CreateGameObject("AdsIds");
    auto& ids = object.AddComponent<game::AdsIds>();
    // Read before the components below are added, so the values are already in place for them.
    readConfig(world, ids);
    if (fetchPromotion) {
        object.AddComponent<game::GetSplashLink>();
        world.CreateGameObject("AdMob").AddComponent<game::AdMob>();
        world.CreateGameObject("Lovin").AddComponent<game::Lovin>();
    }
    return ids;
}

platform::GameObject& addMoreGamesBadge(platform::GameObject& parent) {
    platform::World& world = parent.world();
    platform::GameObject& badge = addPicture(world, "MoreGamesBadge", parent.transform());
    auto& rect = *badge.GetComponent<platform::ui::RectTransform>();
    // The bottom-right corner: the menu's buttons run down the left side, and a badge over
    // them would hide "Quit".
    rect.setAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    rect.sizeDelta = {150.0f, 150.0f};
    // Negative x and positive y move inwards from the bottom-right anchor. With a centred pivot
    // the badge covers 35 to 185 units from both edges.
    rect.anchoredPosition = {-110.0f, 110.0f};
    badge.AddComponent<game::DragEvents>();
    auto& menu = badge.AddComponent<game::MoreGamesForMenu>();
    platform::Ref<game::MoreGamesForMenu> panel = &menu;
    badge.AddComponent<platform::ui::Button>().onClick = [panel](const std::string&) {
        if (panel) {
            panel->ImageClicked();
        }
    };

    // A child of the badge, anchored to its top-right corner, so it follows the badge when that
    // moves.
    platform::GameObject& close = world.CreateGameObject("MoreGamesClose", &badge.transform());
    auto& closeRect = close.AddComponent<platform::ui::RectTransform>();
    closeRect.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    closeRect.sizeDelta = {40.0f, 40.0f};
    close.AddComponent<platform::ui::Image>().color = {0.15f, 0.15f, 0.18f, 0.9f};
    // Uses the same `Ref` as the badge's own button: the component called sits on the badge, not
    // on the close button.
    close.AddComponent<platform::ui::Button>().onClick = [panel](const std::string&) {
        if (panel) {
            panel->Cross();
        }
    };
    platform::GameObject& cross = world.CreateGameObject("MoreGamesCloseLabel", &close.transform());
    cross.AddComponent<platform::ui::RectTransform>().stretch();
    auto& label = cross.AddComponent<platform::ui::Text>();
    label.text = "X";
    label.fontSize = 26.0f;
    label.alignment = platform::ui::TextAnchor::MiddleCenter;
    label.color = {1.0f, 1.0f, 1.0f, 1.0f};
    // The label is stretched over the close button, so it must let pointer hits through to the
    // image beneath.
    label.raycastTarget = false;
    return badge;
}

platform::GameObject& addMoreGamesTiles(platform::GameObject& parent, float fromBottom) {
    platform::World& world = parent.world();
    platform::GameObject& row = world.CreateGameObject("MoreGamesTiles", &parent.transform());
    auto& rowRect = row.AddComponent<platform::ui::RectTransform>();
    rowRect.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    // Pivot and anchor are both at the bottom centre, so `fromBottom` measures to the row's lower
    // edge: 16 places the row from 16 to 156 units up.
    rowRect.pivot = {0.5f, 0.0f};
    rowRect.sizeDelta = {480.0f, 140.0f};
    rowRect.anchoredPosition = {0.0f, fromBottom};
    for (int i = 1; i <= 3; ++i) {
        platform::GameObject& tile =
            addPicture(world, "MoreGamesTile" + std::to_string(i), row.transform());
        auto& rect = *tile.GetComponent<platform::ui::RectTransform>();
        rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.sizeDelta = {130.0f, 130.0f};
        // Gives x offsets of -160, 0 and 160; tiles 130 wide leave gaps of 30 and fit the row's
        // 480.
        rect.anchoredPosition = {static_cast<float>(i - 2) * 160.0f, 0.0f};
        auto& end = tile.AddComponent<game::MoreGamesForEnd>();
        end.itemNumber = i;
        // Declared inside the loop, so each button captures its own tile's component.
        platform::Ref<game::MoreGamesForEnd> panel = &end;
        tile.AddComponent<platform::ui::Button>().onClick = [panel](const std::string&) {
            if (panel) {
                panel->ImageClicked();
            }
        };
    }
    return row;
}

}  // namespace scenes
