/*
 * Reads and writes the player's saved progress in the preferences store, one key per value. Single
 * numbers pass through two small helpers, which give reads their default for the key, while the
 * list of purchased items uses the array form of the store. Getters go to the store on each call,
 * so a value set here is what the next read returns.
 */
#include "game/state/Data.h"

#include <string>
#include <string_view>

#include "game/state/GlobalConstant.h"
#include "game/state/SavedKeys.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PlayerPrefsX.h"

namespace game {
namespace {

using platform::PlayerPrefs;

// A key that was never written, or was deleted, reads as the default that `savedKeyDefault` gives
// for it.
int readInt(std::string_view key) {
    return PlayerPrefs::GetInt(std::string(key), savedKeyDefault(key));
}

void writeInt(std::string_view key, int value) {
    PlayerPrefs::SetInt(std::string(key), value);
}

}  // namespace

// The object is built on the first call and shared by all callers after that.
Data& Data::Instance() {
    static Data instance;
    return instance;
}

int Data::GetCoins() const {
    return readInt(savedKey::coins);
}

void Data::SetCoins(int coins) {
    writeInt(savedKey::coins, coins);
    // Read back from the store so the shared total matches it. The amount replaces the old one:
    // after 100, setting 250 leaves 250, not 350.
    GlobalConstant::totalMoney = GetCoins();
}

int Data::GetPlayer() const {
    return readInt(savedKey::Player);
}

void Data::SetPlayer(int playerIndex) {
    writeInt(savedKey::Player, playerIndex);
}

int Data::GetGuns() const {
    return readInt(savedKey::Guns);
}

void Data::SetGuns(int GunIndex) {
    writeInt(savedKey::Guns, GunIndex);
}

// A single item id, kept under a different key from the purchased list below despite the similar
// names.
int Data::GetPurchasedPlayer() const {
    return readInt(savedKey::purchaseItem);
}

void Data::SetPurchasedPlayer(int itemId) {
    writeInt(savedKey::purchaseItem, itemId);
}

std::vector<int> Data::GetPurchaseItemList() const {
    return platform::PlayerPrefsX::GetIntArray(std::string(savedKey::PurchasedItem));
}

// Replaces the whole list, so adding an item means reading the list, appending to it and writing
// it back.
void Data::SetPurchasedItemList(std::span<const int> items) {
    platform::PlayerPrefsX::SetIntArray(std::string(savedKey::PurchasedItem), items);
}

int Data::getAmmo() const {
    return readInt(savedKey::Ammo);
}

// Changes only the saved count; `GlobalConstant::ammoCount`, which the player's guns spend, is not
// touched here.
void Data::SetAmmo(int ammo) {
    writeInt(savedKey::Ammo, ammo);
}

int Data::GetWatchVideo1() const {
    return readInt(savedKey::GetWatchVideo1);
}

int Data::GetWatchVideo2() const {
    return readInt(savedKey::GetWatchVideo2);
}

int Data::GetWatchVideo3() const {
    return readInt(savedKey::GetWatchVideo3);
}

int Data::GetWatchVideo4() const {
    return readInt(savedKey::GetWatchVideo4);
}

void Data::SetWatchVideo1(int value) {
    writeInt(savedKey::GetWatchVideo1, value);
}

void Data::SetWatchVideo2(int value) {
    writeInt(savedKey::GetWatchVideo2, value);
}

void Data::SetWatchVideo3(int value) {
    writeInt(savedKey::GetWatchVideo3, value);
}

void Data::SetWatchVideo4(int value) {
    writeInt(savedKey::GetWatchVideo4, value);
}

// Shares its key with `SetFirstTimeRun`, though the two names are spelled differently.
int Data::GetFirestTimeRun() const {
    return readInt(savedKey::isFirstTimeRun);
}

void Data::SetFirstTimeRun(int value) {
    writeInt(savedKey::isFirstTimeRun, value);
}

int Data::GetToutial() const {
    return readInt(savedKey::Toturial);
}

void Data::SetToutial(int num) {
    writeInt(savedKey::Toturial, num);
}

int Data::GetStoryPoint() const {
    return readInt(savedKey::storyPoint);
}

void Data::SetStoryPoint(int points) {
    writeInt(savedKey::storyPoint, points);
}

// Removes the keys instead of writing zeros, so numbers fall back to their defaults. The chosen
// player, the tutorial, first-run and video values are kept.
void Data::DeleteData() {
    // A new game tells the story from its start again.
    for (const std::string_view key : {savedKey::coins, savedKey::Guns, savedKey::PurchasedItem,
                                       savedKey::Ammo, savedKey::storyPoint}) {
        PlayerPrefs::DeleteKey(std::string(key));
    }
}

}  // namespace game
