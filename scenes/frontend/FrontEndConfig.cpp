/*
 * Holds the built-in front-end values and lays a JSON file over them. The FrontEndConfig
 * constructor completes the defaults, loadFrontEndConfig parses the file, and readConfig takes the
 * known keys through readInt, readList and readTexts. These readers keep what is already there
 * when a value is absent or refused, so the defaults must be in place before reading starts. The
 * defaults also set the limits of what the file can do: it can change entries, but it cannot add
 * list entries or new text keys.
 */
#include "scenes/frontend/FrontEndConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/Log.h"

namespace scenes {
namespace {

using nlohmann::json;
using platform::Log;

// Prices and rewards stay far below the point where sums of coins could overflow.
constexpr int kMaxCoins = 1'000'000;

// This is also the full list of text keys the file may set, because readTexts refuses a key that
// is not in the map built from it. A new text on a screen needs its entry here first.
const std::pair<const char*, const char*> kDefaultTexts[] = {
    {"title", "KESTREL CITY"},
    {"tagline", "The harbour city never sleeps"},
    {"loading", "Loading..."},
    {"play", "Play"},
    {"continue", "Continue"},
    {"settings", "Settings"},
    {"rateUs", "Rate us"},
    {"quit", "Quit"},
    {"lostDataTitle", "Start a new game?"},
    {"lostDataBody", "Your coins, guns and ammunition will be lost. Characters stay unlocked."},
    {"yes", "Yes, start over"},
    {"no", "No"},
    {"settingsTitle", "Settings"},
    {"quality", "Graphics quality"},
    {"low", "Low"},
    {"middle", "Middle"},
    {"high", "High"},
    {"volume", "Volume"},
    {"memory", "Device memory (MB)"},
    {"moreSettings", "More settings"},
    {"back", "Back"},
    {"chooseCharacter", "Choose your character"},
    {"next", "Next >"},
    {"previous", "< Prev"},
    {"buy", "Buy"},
    {"select", "Play as this one"},
    {"coins", "Coins"},
    {"price", "Price"},
    {"notEnoughCoins", "Not enough coins."},
    {"notEnoughCoinsCharacter", "Not enough coins: you need more than the price shown."},
    {"watchVideoFor50", "Watch a video: +50 coins"},
    {"cancel", "Cancel"},
    {"close", "Close"},
    {"skip", "Skip intro"},
    {"gunStoreTitle", "Gun store"},
    {"gunShopPrompt", "GUN SHOP (G)"},
    {"gunShopPromptGamepad", "GUN SHOP (Y)"},
    {"owned", "Owned"},
    {"ammo", "Ammo"},
    {"videoCoins", "Free coins"},
    {"shopTitle", "Shop"},
    {"shopAmmo", "Ammunition"},
    {"shopHealth", "Health"},
    {"healthQuarter", "Health 25"},
    {"healthHalf", "Health 50"},
    {"healthFull", "Health 100"},
    {"purchaseDone", "Thanks! Purchase done."},
    {"healthFine", "Your health is already at that level."},
    {"notNow", "Not now"},
    {"ok", "OK"},
    {"continueShopping", "Continue"},
    {"videoStoreTitle", "Watch videos, earn coins"},
    {"watch", "Watch"},
    {"noNetwork", "No network connection: the video was not counted."},
    {"rateTitle", "Enjoying Kestrel City?"},
    {"rateBody", "Rate the game and get a bonus of 1000 coins."},
    {"rateNow", "Rate now"},
    {"rateLater", "Later"},
    {"introLine", "Kestrel City. One summer day..."},
};

std::string prefix(const std::filesystem::path& file) {
    return "Front-end config " + file.string() + ": ";
}

// A whole number within [lo, hi] under `key`, or `fallback` (logged) otherwise.
int readInt(const json& object, const char* key, int lo, int hi, int fallback,
            const std::string& where) {
    const auto it = object.find(key);
    // An absent key is normal and is not logged; only a value that is present and wrong is.
    if (it == object.end()) {
        return fallback;
    }
    // The type is tested first, since get on a string would throw, and 3.0 does not count as
    // whole. The comparison is made in long long, so that 4294967396 is refused; cut down to a
    // 32-bit int it would turn into 100 and pass.
    if (!it->is_number_integer() || it->get<long long>() < lo || it->get<long long>() > hi) {
        Log::Error(where + "'" + key + "' must be a whole number from " + std::to_string(lo) +
                   " to " + std::to_string(hi) + "; keeping " + std::to_string(fallback));
        return fallback;
    }
    return static_cast<int>(it->get<long long>());
}

// A list under `key`, each element read by `readOne`; a list of the wrong size or type
// keeps the whole default.
template <class T, class Read>
void readList(const json& root, const char* key, std::size_t size, std::vector<T>& out,
              const std::string& where, Read readOne) {
    const auto it = root.find(key);
    if (it == root.end()) {
        return;
    }
    // The size comes from the defaults, because other code pairs list entries with things by their
    // index.
    if (!it->is_array() || it->size() != size) {
        Log::Error(where + "'" + key + "' must be a list of " + std::to_string(size) +
                   " entries; keeping the defaults");
        return;
    }
    // Entries start as copies of the defaults, so one that gives only a price keeps its other
    // values. `out` changes only after the last entry has passed the object test.
    std::vector<T> read = out;
    for (std::size_t i = 0; i < size; ++i) {
        const std::string at = where + key + "[" + std::to_string(i) + "] ";
        // One entry of the wrong kind drops the whole list, including entries read before it. A
        // bad number inside an entry costs only that number, as readInt puts the default in its
        // place.
        if (!(*it)[i].is_object() && !std::is_same_v<T, int>) {
            Log::Error(at + "must be an object; keeping the defaults");
            return;
        }
        readOne((*it)[i], read[i], at);
    }
    out = std::move(read);
}

void readTexts(const json& root, FrontEndConfig& config, const std::string& where) {
    const auto it = root.find("texts");
    if (it == root.end()) {
        return;
    }
    if (!it->is_object()) {
        Log::Error(where + "'texts' must be an object of strings; keeping the defaults");
        return;
    }
    for (const auto& [key, value] : it->items()) {
        // This test must come before the assignment, since operator[] would add an unknown key.
        // Each text stands alone here: a bad one does not affect the others, unlike an entry in
        // readList.
        if (!config.texts.contains(key)) {
            Log::Error(where + "unknown text '" + key + "'");
        } else if (!value.is_string()) {
            Log::Error(where + "text '" + key + "' must be a string; keeping the default");
        } else {
            config.texts[key] = value.get<std::string>();
        }
    }
}

void readConfig(const json& root, FrontEndConfig& config, const std::string& where) {
    config.startupDelay = readInt(root, "startupDelay", 0, 60, config.startupDelay, where);
    config.ratingBonus = readInt(root, "ratingBonus", 0, kMaxCoins, config.ratingBonus, where);
    if (const auto link = root.find("ratingLink"); link != root.end()) {
        if (link->is_string()) {
            config.ratingLink = link->get<std::string>();
        } else {
            Log::Error(where + "'ratingLink' must be a string; keeping the default");
        }
    }
    if (const auto prices = root.find("characterPrices"); prices != root.end()) {
        // The elements are checked as long long against the coin limit, so the later conversion to
        // a vector of int cannot overflow.
        const bool valid = prices->is_array() && prices->size() >= 2 &&
                           std::all_of(prices->begin(), prices->end(), [](const json& p) {
                               return p.is_number_integer() && p.get<long long>() >= 0 &&
                                      p.get<long long>() <= kMaxCoins;
                           });
        if (valid && prices->size() <= config.characterPrices.size()) {
            // The list is replaced and not merged: with four built-in prices, [0, 500] leaves two
            // prices, while a list of five is refused.
            config.characterPrices = prices->get<std::vector<int>>();
        } else {
            Log::Error(where + "'characterPrices' must list 2 to " +
                       std::to_string(config.characterPrices.size()) +
                       " prices from 0 to 1000000; keeping the defaults");
        }
    }
    readList(root, "gunStoreItems", config.gunStoreItems.size(), config.gunStoreItems, where,
             [](const json& item, StoreItemConfig& out, const std::string& at) {
                 if (const auto name = item.find("name"); name != item.end() && name->is_string()) {
                     out.name = name->get<std::string>();
                 }
                 out.price = readInt(item, "price", 0, kMaxCoins, out.price, at);
             });
    readList(root, "ammoPacks", config.ammoPacks.size(), config.ammoPacks, where,
             [](const json& pack, AmmoPackConfig& out, const std::string& at) {
                 out.price = readInt(pack, "price", 0, kMaxCoins, out.price, at);
                 // The lower limit of 1 keeps a pack from being empty, while a price of 0 is
                 // allowed.
                 out.ammo = readInt(pack, "ammo", 1, 100000, out.ammo, at);
             });
    readList(root, "healthRefills", config.healthRefills.size(), config.healthRefills, where,
             [](const json& refill, game::HealthRefill& out, const std::string& at) {
                 // Only the price can be changed. The name stays built in because the shop uses it
                 // as the button's name and passes clicks on by name.
                 out.price = readInt(refill, "price", 0, kMaxCoins, out.price, at);
             });
    if (const auto quick = root.find("quickRefillPrice"); quick != root.end()) {
        config.quickRefill.price =
            readInt(root, "quickRefillPrice", 0, kMaxCoins, config.quickRefill.price, where);
    }
    // readList works on vectors and videoOffers is a fixed array, so the offers go through a
    // vector and back. readList never changes the size, so the copy back fits exactly; after a
    // refused list it copies the defaults.
    std::vector<VideoOfferConfig> offers(config.videoOffers.begin(), config.videoOffers.end());
    readList(root, "videoOffers", offers.size(), offers, where,
             [](const json& offer, VideoOfferConfig& out, const std::string& at) {
                 out.videos = readInt(offer, "videos", 1, 1000, out.videos, at);
                 out.reward = readInt(offer, "reward", 0, kMaxCoins, out.reward, at);
             });
    std::copy(offers.begin(), offers.end(), config.videoOffers.begin());
    readTexts(root, config, where);

    // A key read above must be listed here too, or it is reported as unknown although it takes
    // effect.
    static const std::set<std::string> kKeys = {
        "startupDelay", "ratingBonus",   "ratingLink",       "characterPrices", "gunStoreItems",
        "ammoPacks",    "healthRefills", "quickRefillPrice", "videoOffers",     "texts"};
    for (const auto& [key, value] : root.items()) {
        if (!key.starts_with("_") && !kKeys.contains(key)) {
            Log::Error(where + "unknown key '" + key + "'");
        }
    }
}

}  // namespace

// Fills the two members that have no initialiser in the class. The order of the items matters: the
// gun store pairs entry i with model i, so the guns come first and the three lots of rounds last.
FrontEndConfig::FrontEndConfig() {
    const StoreItemConfig items[] = {{"Pistol", 500},         {"Revolver", 900},
                                     {"Assault rifle", 2500}, {"Shotgun", 1800},
                                     {"Sniper rifle", 4500},  {"100 rounds", 150},
                                     {"500 rounds", 600},     {"1000 rounds", 1100}};
    gunStoreItems.assign(std::begin(items), std::end(items));
    for (const auto& [key, value] : kDefaultTexts) {
        texts.emplace(key, value);
    }
}

const std::string& FrontEndConfig::text(const std::string& key) const {
    if (const auto it = texts.find(key); it != texts.end()) {
        return it->second;
    }
    // The set does two jobs. It lets each missing key be logged once for the whole program, and it
    // owns the string that is returned: the caller's `key` may be a temporary, while an element of
    // a std::set stays put when others are added.
    static std::set<std::string> reported;
    if (reported.insert(key).second) {
        Log::Error("Front-end config: no text '" + key + "'");
    }
    return *reported.find(key);
}

FrontEndConfig loadFrontEndConfig(const std::filesystem::path& file) {
    FrontEndConfig config;
    std::ifstream in(file);
    if (!in) {
        Log::Error(prefix(file) + "cannot be read; using the built-in prices and texts");
        return config;
    }
    // The last argument turns exceptions off, so malformed or empty input gives a discarded value.
    // Valid JSON of another kind, such as a list, is refused with it, because the readers look
    // values up by key.
    const json root = json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error(prefix(file) + "is not a JSON object; using the built-in prices and texts");
        return config;
    }
    readConfig(root, config, prefix(file));
    return config;
}

}  // namespace scenes
