/*
 * Checks the static preference calls and the integer-array helpers layered on them. The statics
 * forward to whichever store is installed, so each test installs its own memory store and can
 * compare what the statics write with what the store holds. Arrays are saved as encoded strings,
 * and reading one that cannot be decoded gives an empty list and one error in the shared log.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefsX.h"

namespace platform {
namespace {

// Installs a private memory store for each test and puts the process store back after.
class PlayerPrefsTest : public ::testing::Test {
  protected:
    // The log is shared by the whole process, so it is cleared for the tests that count its lines.
    void SetUp() override {
        Log::clear();
        PlayerPrefs::use(store.get());
    }
    // Runs before the fixture's members are destroyed, so the statics are not left pointing at a
    // freed store.
    void TearDown() override { PlayerPrefs::use(nullptr); }

    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
};

TEST_F(PlayerPrefsTest, ForwardsEveryCallToTheInstalledStore) {
    PlayerPrefs::SetInt("i", 3);
    PlayerPrefs::SetFloat("f", 1.25f);
    PlayerPrefs::SetString("s", "text");

    EXPECT_EQ(&PlayerPrefs::store(), store.get());
    EXPECT_EQ(store->getInt("i", 0), 3);
    EXPECT_EQ(store->getFloat("f", 0.0f), 1.25f);
    EXPECT_EQ(store->getString("s", ""), "text");
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.25f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "text");
    EXPECT_TRUE(PlayerPrefs::HasKey("s"));

    PlayerPrefs::DeleteKey("s");
    EXPECT_FALSE(store->hasKey("s"));
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(store->entries().empty());
}

TEST_F(PlayerPrefsTest, DefaultsAreZeroEmptyOrTheGivenValue) {
    EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("absent"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("absent"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("absent", -1), -1);
    PlayerPrefs::SetString("s", "x");
    // The key exists but holds a string, so the integer read falls back to the given default
    // without converting.
    EXPECT_EQ(PlayerPrefs::GetInt("s", 4), 4);
}

TEST_F(PlayerPrefsTest, UninstallingFallsBackToTheProcessWideMemoryStore) {
    PlayerPrefs::SetInt("onlyInMine", 1);
    PlayerPrefs::use(nullptr);

    PreferenceStore& fallback = PlayerPrefs::store();
    EXPECT_NE(&fallback, store.get());
    EXPECT_FALSE(fallback.isPersistent());
    EXPECT_FALSE(PlayerPrefs::HasKey("onlyInMine"));
    PlayerPrefs::SetInt("shared", 2);
    // Asking again gives the same fallback object, so values written through the statics persist
    // between calls.
    EXPECT_EQ(&PlayerPrefs::store(), &fallback);
    EXPECT_EQ(fallback.getInt("shared", 0), 2);
    // The fallback outlives this test, so its entries are removed here to keep them from later
    // ones.
    PlayerPrefs::DeleteAll();
}

TEST_F(PlayerPrefsTest, IntArraysRoundTripInOrderAsTheirEncodedString) {
    const std::vector<int> guns = {2, 0};
    PlayerPrefsX::SetIntArray("PurchasedItem", guns);

    EXPECT_EQ(PlayerPrefs::GetString("PurchasedItem"), "AQIAAAAAAAAA");
    EXPECT_EQ(PlayerPrefsX::GetIntArray("PurchasedItem"), guns);

    // Saving an empty list overwrites the old value with a lone type byte; the key is kept.
    PlayerPrefsX::SetIntArray("PurchasedItem", std::vector<int>{});
    EXPECT_EQ(PlayerPrefs::GetString("PurchasedItem"), "AQ==");
    EXPECT_TRUE(PlayerPrefsX::GetIntArray("PurchasedItem").empty());
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(PlayerPrefsTest, AnAbsentIntArrayIsEmptyWithoutAnError) {
    EXPECT_TRUE(PlayerPrefsX::GetIntArray("PurchasedItem").empty());
    // Only a stored value that fails to decode is an error; an absent key is an ordinary empty
    // list.
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(PlayerPrefsTest, AMalformedIntArrayReadsEmptyWithAnErrorNamingTheKey) {
    struct Case {
        const char* name;
        // A function rather than a string, so that a case can also store an int under the key.
        void (*store)();
    };
    const Case cases[] = {
        {"bad length", [] { PlayerPrefs::SetString("PurchasedItem", "AQID"); }},
        {"wrong type byte", [] { PlayerPrefs::SetString("PurchasedItem", "AgIAAAA="); }},
        {"invalid Base64 characters", [] { PlayerPrefs::SetString("PurchasedItem", "AQ!A"); }},
        {"empty string", [] { PlayerPrefs::SetString("PurchasedItem", ""); }},
        {"an int under the key", [] { PlayerPrefs::SetInt("PurchasedItem", 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, errors from earlier cases would add up and the count of one would fail
        // from the second case on.
        Log::clear();
        c.store();

        EXPECT_TRUE(PlayerPrefsX::GetIntArray("PurchasedItem").empty());
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_EQ(Log::lines()[0].level, LogLevel::Error);
        EXPECT_NE(Log::lines()[0].text.find("'PurchasedItem'"), std::string::npos);
    }
}

TEST_F(PlayerPrefsTest, TheErrorLineForAKeyWithControlCharactersStaysOneLine) {
    // The key is quoted in the error, so a raw newline in it could pass for a second log entry. It
    // must appear as the visible text \x0A instead.
    const std::string key = "forged\nerror: line";
    PlayerPrefs::SetString(key, "bad");

    EXPECT_TRUE(PlayerPrefsX::GetIntArray(key).empty());
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(Log::lines()[0].text.find('\n'), std::string::npos);
    EXPECT_TRUE(Log::contains("'forged\\x0Aerror: line'"));
}

}  // namespace
}  // namespace platform
