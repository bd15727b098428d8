#pragma once

#include <span>
#include <vector>

namespace game {

/// The saved player data: a stateless accessor over the preference store. Every read goes
/// to the store (the key's default when absent) and every write goes straight to it; nothing
/// is kept here. Keys and defaults are listed in `SavedKeys.h`. Main thread only.
class Data {
  public:
    /// The shared accessor, created on first use and never destroyed.
    static Data& Instance();

    /// Reads "coins".
    int GetCoins() const;
    /// Writes "coins", reads it back and copies it into `GlobalConstant::totalMoney`.
    void SetCoins(int coins);
    /// Reads "Player", the chosen character.
    int GetPlayer() const;
    /// Writes "Player".
    void SetPlayer(int playerIndex);
    /// Reads "Guns", the gun bought last (-1 when none).
    int GetGuns() const;
    /// Writes "Guns".
    void SetGuns(int GunIndex);
    /// Reads "purchaseItem", the highest owned character index.
    int GetPurchasedPlayer() const;
    /// Writes "purchaseItem".
    void SetPurchasedPlayer(int itemId);
    /// Decodes "PurchasedItem", the owned guns in purchase order (empty when absent or
    /// malformed). Each call returns a new list.
    std::vector<int> GetPurchaseItemList() const;
    /// Encodes and writes "PurchasedItem", replacing the whole list.
    void SetPurchasedItemList(std::span<const int> items);
    /// Reads "Ammo", the ammunition carried while no play runs.
    int getAmmo() const;
    /// Writes "Ammo".
    void SetAmmo(int ammo);
    /// Reads "GetWatchVideo1".
    int GetWatchVideo1() const;
    /// Reads "GetWatchVideo2".
    int GetWatchVideo2() const;
    /// Reads "GetWatchVideo3".
    int GetWatchVideo3() const;
    /// Reads "GetWatchVideo4".
    int GetWatchVideo4() const;
    /// Writes "GetWatchVideo1".
    void SetWatchVideo1(int value);
    /// Writes "GetWatchVideo2".
    void SetWatchVideo2(int value);
    /// Writes "GetWatchVideo3".
    void SetWatchVideo3(int value);
    /// Writes "GetWatchVideo4".
    void SetWatchVideo4(int value);
    /// Reads "isFirstTimeRun".
    int GetFirestTimeRun() const;
    /// Writes "isFirstTimeRun".
    void SetFirstTimeRun(int value);
    /// Reads "Toturial".
    int GetToutial() const;
    /// Writes "Toturial".
    void SetToutial(int num);
    /// Reads "storyPoint": how many points of the story's chain have fired.
    int GetStoryPoint() const;
    /// Writes "storyPoint".
    void SetStoryPoint(int points);
    /// Deletes "coins", "Guns", "PurchasedItem" and "Ammo", and no other key (a new game).
    void DeleteData();
};

}  // namespace game
