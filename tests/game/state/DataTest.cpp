/*
 * Checks that Data keeps its values in the preference store under fixed string keys, by writing
 * through Data and reading the raw store, and the other way round. The fixture hands PlayerPrefs
 * an in-memory store, and Data's reads and writes reach that store through PlayerPrefs. One table
 * of int keys with their accessors drives the default, round-trip, deletion and key-list tests,
 * while the owned-gun list, stored as encoded text, has tests of its own.
 */
#include "game/state/Data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/state/GlobalConstant.h"
#include "game/state/SavedKeys.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/GlobalConstantReset.h"

namespace game {
namespace {

using testing_support::restoreGlobalConstantInitialValues;

using platform::PlayerPrefs;
using platform::PreferenceStore;

// Each test gets an empty store of its own and a fresh game-state record.
class DataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log is shared between tests, so it is emptied for the checks that expect no line or
        // look for a certain one.
        platform::Log::clear();
        restoreGlobalConstantInitialValues();
        PlayerPrefs::use(store.get());
    }
    void TearDown() override {
        // PlayerPrefs holds a raw pointer, and the fixture frees the store after TearDown, so the
        // pointer has to be dropped here.
        PlayerPrefs::use(nullptr);
        restoreGlobalConstantInitialValues();
    }

    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    Data& data = Data::Instance();
};

// Every int key with its getter and setter, so the shared shape is tested once.
struct IntKey {
    const char* key;
    int (Data::*get)() const;
    void (Data::*set)(int);
};

// "purchaseItem" is an int key, distinct from "PurchasedItem", which holds the owned-gun list. A
// key missing here but present in kSavedKeys fails the key-list test below.
const IntKey kIntKeys[] = {
    {"coins", &Data::GetCoins, &Data::SetCoins},
    {"Player", &Data::GetPlayer, &Data::SetPlayer},
    {"purchaseItem", &Data::GetPurchasedPlayer, &Data::SetPurchasedPlayer},
    {"Guns", &Data::GetGuns, &Data::SetGuns},
    {"Ammo", &Data::getAmmo, &Data::SetAmmo},
    {"GetWatchVideo1", &Data::GetWatchVideo1, &Data::SetWatchVideo1},
    {"GetWatchVideo2", &Data::GetWatchVideo2, &Data::SetWatchVideo2},
    {"GetWatchVideo3", &Data::GetWatchVideo3, &Data::SetWatchVideo3},
    {"GetWatchVideo4", &Data::GetWatchVideo4, &Data::SetWatchVideo4},
    {"isFirstTimeRun", &Data::GetFirestTimeRun, &Data::SetFirstTimeRun},
    {"Toturial", &Data::GetToutial, &Data::SetToutial},
    {"storyPoint", &Data::GetStoryPoint, &Data::SetStoryPoint},
};

TEST_F(DataTest, WithNoSavedDataEveryReadGivesItsDefault) {
    EXPECT_EQ(data.GetCoins(), 0);
    EXPECT_EQ(data.GetPlayer(), 0);
    EXPECT_EQ(data.GetPurchasedPlayer(), 0);
    EXPECT_TRUE(data.GetPurchaseItemList().empty());
    EXPECT_EQ(data.getAmmo(), 0);
    EXPECT_EQ(data.GetGuns(), -1);
    for (const IntKey& k : kIntKeys) {
        // Ties the defaults in Data to those in the saved-key table, so that changing one alone
        // fails.
        EXPECT_EQ(std::invoke(k.get, data), savedKeyDefault(k.key)) << k.key;
    }
    EXPECT_TRUE(platform::Log::lines().empty());
}

TEST_F(DataTest, EachIntOperationWritesAndReadsItsExactKey) {
    for (const IntKey& k : kIntKeys) {
        SCOPED_TRACE(k.key);
        std::invoke(k.set, data, 37);
        // The fallback -100 differs from 37, so a value saved under another key cannot pass.
        EXPECT_EQ(store->getInt(k.key, -100), 37);
        EXPECT_EQ(store->entries().size(), 1u) << "one key per operation";

        // Written behind Data's back: a getter that cached 37 would not return -5.
        store->setInt(k.key, -5);
        EXPECT_EQ(std::invoke(k.get, data), -5) << "reads go to the store every time";
        // Empties the store so that the next key's entry count starts from zero.
        store->deleteAll();
    }
}

TEST_F(DataTest, SetCoinsMirrorsTheSavedBalanceIntoTotalMoney) {
    data.SetCoins(1250);
    EXPECT_EQ(GlobalConstant::totalMoney, 1250);
    EXPECT_EQ(data.GetCoins(), 1250);

    data.SetCoins(0);
    EXPECT_EQ(GlobalConstant::totalMoney, 0);
}

TEST_F(DataTest, TheOwnedGunListIsStoredEncodedAndReadBackInOrder) {
    const std::vector<int> guns = {2, 0};
    data.SetPurchasedItemList(guns);

    // Pins the stored text itself; a changed encoding could still round-trip, yet would not match
    // lists already saved.
    EXPECT_EQ(store->getString("PurchasedItem", ""), "AQIAAAAAAAAA");
    EXPECT_EQ(data.GetPurchaseItemList(), guns);

    // Appending a gun replaces the whole list.
    std::vector<int> more = data.GetPurchaseItemList();
    more.push_back(4);
    data.SetPurchasedItemList(more);
    EXPECT_EQ(data.GetPurchaseItemList(), (std::vector<int>{2, 0, 4}));
}

TEST_F(DataTest, AMalformedOwnedGunListMeansNoGunWithAnErrorLine) {
    // The space and the exclamation mark lie outside the base64 alphabet, so decoding has to fail.
    store->setString("PurchasedItem", "not base64!");
    EXPECT_TRUE(data.GetPurchaseItemList().empty());
    EXPECT_TRUE(platform::Log::contains("'PurchasedItem'"));
}

TEST_F(DataTest, DeleteDataRemovesExactlyCoinsGunsOwnedGunsAndAmmo) {
    // 3 differs from every default, so a deleted key can be told from a kept one.
    for (const IntKey& k : kIntKeys) {
        std::invoke(k.set, data, 3);
    }
    data.SetPurchasedItemList(std::vector<int>{1});
    // A key outside Data's table, to show that deletion goes key by key and does not empty the
    // store.
    store->setString("a", "rewarded ad is called");

    data.DeleteData();

    for (const char* gone : {"coins", "Guns", "PurchasedItem", "Ammo", "storyPoint"}) {
        EXPECT_FALSE(store->hasKey(gone)) << gone;
    }
    EXPECT_EQ(data.GetCoins(), 0);
    EXPECT_EQ(data.GetGuns(), -1);
    EXPECT_TRUE(data.GetPurchaseItemList().empty());
    for (const char* kept : {"Player", "purchaseItem", "GetWatchVideo1", "GetWatchVideo2",
                             "GetWatchVideo3", "GetWatchVideo4", "isFirstTimeRun", "Toturial"}) {
        EXPECT_EQ(store->getInt(kept, 0), 3) << kept;
    }
    EXPECT_TRUE(store->hasKey("a"));
}

TEST_F(DataTest, TheSavedKeyTableListsEveryKeyDataUses) {
    std::vector<std::string> listed;
    for (const SavedKey& key : kSavedKeys) {
        listed.emplace_back(key.name);
    }
    std::vector<std::string> used;
    for (const IntKey& k : kIntKeys) {
        used.emplace_back(k.key);
    }
    used.emplace_back("PurchasedItem");
    // Sorting makes the order of the two tables irrelevant, while a missing, extra or duplicated
    // name still breaks the equality.
    std::sort(listed.begin(), listed.end());
    std::sort(used.begin(), used.end());

    EXPECT_EQ(listed, used);
    for (const SavedKey& key : kSavedKeys) {
        EXPECT_EQ(key.kind == SavedKeyKind::IntList, key.name == "PurchasedItem") << key.name;
    }
}

}  // namespace
}  // namespace game
