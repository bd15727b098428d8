#pragma once

#include <array>
#include <string_view>

namespace game {

/// How a saved key is stored: a 32-bit int, or an encoded integer list in a string.
enum class SavedKeyKind { Int, IntList };

/// One key of the saved player data.
struct SavedKey {
    std::string_view name;  ///< the preference key, exact and case-sensitive
    SavedKeyKind kind;      ///< how it is stored
    int defaultValue;       ///< what a read gives when absent (an int list: always empty)
};

/// The preference keys of the saved player data.
namespace savedKey {
inline constexpr std::string_view coins = "coins";
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view purchaseItem = "purchaseItem";
inline constexpr std::string_view Guns = "Guns";
inline constexpr std::string_view PurchasedItem = "PurchasedItem";
inline constexpr std::string_view Ammo = "Ammo";
inline constexpr std::string_view GetWatchVideo1 = "GetWatchVideo1";
inline constexpr std::string_view GetWatchVideo2 = "GetWatchVideo2";
inline constexpr std::string_view GetWatchVideo3 = "GetWatchVideo3";
inline constexpr std::string_view GetWatchVideo4 = "GetWatchVideo4";
inline constexpr std::string_view isFirstTimeRun = "isFirstTimeRun";
inline constexpr std::string_view Toturial = "Toturial";
inline constexpr std::string_view storyPoint = "storyPoint";
}  // namespace savedKey

/// Every key of the saved player data with its kind and default, in the order the state
/// dump lists them.
inline constexpr std::array<SavedKey, 13> kSavedKeys = {{
    {savedKey::coins, SavedKeyKind::Int, 0},
    {savedKey::Player, SavedKeyKind::Int, 0},
    {savedKey::purchaseItem, SavedKeyKind::Int, 0},
    {savedKey::Guns, SavedKeyKind::Int, -1},
    {savedKey::PurchasedItem, SavedKeyKind::IntList, 0},
    {savedKey::Ammo, SavedKeyKind::Int, 0},
    {savedKey::GetWatchVideo1, SavedKeyKind::Int, 0},
    {savedKey::GetWatchVideo2, SavedKeyKind::Int, 0},
    {savedKey::GetWatchVideo3, SavedKeyKind::Int, 0},
    {savedKey::GetWatchVideo4, SavedKeyKind::Int, 0},
    {savedKey::isFirstTimeRun, SavedKeyKind::Int, 0},
    {savedKey::Toturial, SavedKeyKind::Int, 0},
    {savedKey::storyPoint, SavedKeyKind::Int, 0},
}};

/// The default of the int key `name` in `kSavedKeys` (0 for a name not in the table).
constexpr int savedKeyDefault(std::string_view name) {
    for (const SavedKey& key : kSavedKeys) {
        if (key.name == name) {
            return key.defaultValue;
        }
    }
    return 0;
}

}  // namespace game
