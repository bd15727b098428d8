/*
 * Checks what callers of the store rely on: typed reads with defaults, replacement, deletion,
 * sorted listing and byte-exact text, then what survives a reopen. The parameterised suite runs
 * each of its tests once in memory and once on a file in a temporary directory. The reopen tests
 * write in an inner scope, so the first store is gone before a second one opens the same
 * directory.
 */
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "tests/platform/prefs/PrefsTestSupport.h"

namespace platform {
namespace {

using test::TempDir;

// Every behaviour here must hold for the memory-only store and the file-backed one alike.
enum class Backing { Memory, File };

// GoogleTest builds a new fixture for each test and backing, so no values carry over. The log is
// cleared before the store is made, so lines logged while opening count against the tests that
// expect an empty log.
class PreferenceStoreBehaviour : public ::testing::TestWithParam<Backing> {
  protected:
    void SetUp() override {
        Log::clear();
        store = GetParam() == Backing::Memory ? PreferenceStore::inMemory()
                                              : PreferenceStore::open(dir.path());
        // Opening a file can fall back to memory. Without this check the File runs could pass
        // without touching a file.
        ASSERT_EQ(store->isPersistent(), GetParam() == Backing::File);
    }

    // Declared before the store so that it is destroyed after it: the file is closed before its
    // directory is removed.
    TempDir dir;
    std::unique_ptr<PreferenceStore> store;
};

TEST_P(PreferenceStoreBehaviour, ReadsBackEachTypeAndGivesTheDefaultForAnyOtherType) {
    store->setInt("i", -42);
    store->setFloat("f", 2.5f);
    store->setString("s", "hello");

    // Each stored key read as each of the three types: only its own type sees the value.
    EXPECT_EQ(store->getInt("i", 7), -42);
    EXPECT_EQ(store->getFloat("i", 7.0f), 7.0f);
    EXPECT_EQ(store->getString("i", "d"), "d");

    // No conversion takes place: 2.5 is not cut to 2, the caller gets its default 7.
    EXPECT_EQ(store->getInt("f", 7), 7);
    EXPECT_EQ(store->getFloat("f", 7.0f), 2.5f);
    EXPECT_EQ(store->getString("f", "d"), "d");

    EXPECT_EQ(store->getInt("s", 7), 7);
    EXPECT_EQ(store->getFloat("s", 7.0f), 7.0f);
    EXPECT_EQ(store->getString("s", "d"), "hello");

    EXPECT_EQ(store->getInt("absent", 9), 9);
    EXPECT_FALSE(store->hasKey("absent"));
    // Neither a missing key nor a read of the wrong type is worth a log line.
    EXPECT_TRUE(Log::lines().empty());
}

TEST_P(PreferenceStoreBehaviour, AWriteOfAnotherTypeReplacesTheKeyAndItsType) {
    store->setInt("k", 5);
    store->setString("k", "five");

    EXPECT_EQ(store->getInt("k", -1), -1);
    EXPECT_EQ(store->getString("k", ""), "five");
    // One entry, because the key alone identifies a value; an int and a string cannot share "k".
    ASSERT_EQ(store->entries().size(), 1u);
    EXPECT_EQ(store->entries()[0].type, PreferenceType::String);
}

TEST_P(PreferenceStoreBehaviour, DeleteKeyRemovesOnlyThatKeyAndDeleteAllRemovesEverything) {
    store->setInt("a", 1);
    store->setFloat("b", 2.0f);
    store->setString("c", "3");

    store->deleteKey("b");
    // Deleting a key that was never set is harmless and leaves the others alone.
    store->deleteKey("never-set");
    EXPECT_TRUE(store->hasKey("a"));
    EXPECT_FALSE(store->hasKey("b"));
    EXPECT_EQ(store->getFloat("b", -1.0f), -1.0f);
    EXPECT_TRUE(store->hasKey("c"));

    store->deleteAll();
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_FALSE(store->hasKey("c"));
    EXPECT_TRUE(store->entries().empty());
}

TEST_P(PreferenceStoreBehaviour, ListsEntriesSortedByKeyWithTheirTypes) {
    // Inserted out of order, so a list in insertion order would fail below.
    store->setString("zeta", "z");
    store->setInt("Alpha", 1);
    store->setFloat("mid", 0.25f);

    const std::vector<PreferenceEntry> entries = store->entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "Alpha");
    EXPECT_EQ(entries[0].type, PreferenceType::Int);
    // std::get throws when the variant holds another type, so this also ties the value to the type
    // field.
    EXPECT_EQ(std::get<int>(entries[0].value), 1);
    EXPECT_EQ(entries[1].key, "mid");
    EXPECT_EQ(entries[1].type, PreferenceType::Float);
    EXPECT_EQ(std::get<float>(entries[1].value), 0.25f);
    EXPECT_EQ(entries[2].key, "zeta");
    EXPECT_EQ(entries[2].type, PreferenceType::String);
    EXPECT_EQ(std::get<std::string>(entries[2].value), "z");
}

TEST_P(PreferenceStoreBehaviour, KeepsKeysAndStringsByteForByte) {
    // Keys come from outside (tools, downloaded lists): quotes, SQL text and NULs are data.
    const std::string odd = std::string("it's; DROP TABLE prefs; --\0x", 28);
    // The explicit length of 28 keeps the NUL and the x after it; read as a C string, the text
    // would end after 26 bytes.
    store->setString(odd, odd);
    store->setString("", "empty key");
    // Two characters take two bytes each in UTF-8, so six bytes must come back.
    store->setString("unicode", "gr\xC3\xBC\xC3\x9F");

    EXPECT_EQ(store->getString(odd, ""), odd);
    EXPECT_EQ(store->getString("", "x"), "empty key");
    EXPECT_EQ(store->getString("unicode", ""), "gr\xC3\xBC\xC3\x9F");
}

INSTANTIATE_TEST_SUITE_P(Backings, PreferenceStoreBehaviour,
                         ::testing::Values(Backing::Memory, Backing::File), [](const auto& info) {
                             return info.param == Backing::Memory ? "Memory" : "File";
                         });

TEST(PreferenceStoreFile, KeepsEveryTypeAcrossReopen) {
    TempDir dir;
    const std::string odd = std::string("it's; DROP TABLE prefs; --\0x", 28);
    {
        auto store = PreferenceStore::open(dir.path());
        store->setInt("coins", 2147483647);
        // Written as a subtraction because 2147483648 does not fit an int, so its negation would
        // not be an int expression.
        store->setInt("negative", -2147483647 - 1);
        // 0.1f has no exact binary form, but a float widened to SQLite's double and narrowed again
        // is the same float, so exact comparison holds.
        store->setFloat("volume", 0.1f);
        store->setString("PurchasedItem", "AQIAAAAAAAAA");
        store->setString(odd, odd);
        store->setInt("deleted", 1);
        store->deleteKey("deleted");
        store->setInt("replaced", 1);
        // The reopened store must see the float alone; the earlier int must not return with its
        // old type.
        store->setFloat("replaced", 3.0f);
    }
    auto store = PreferenceStore::open(dir.path());

    EXPECT_EQ(store->getInt("coins", 0), 2147483647);
    EXPECT_EQ(store->getInt("negative", 0), -2147483647 - 1);
    EXPECT_EQ(store->getFloat("volume", 0.0f), 0.1f);
    EXPECT_EQ(store->getString("PurchasedItem", ""), "AQIAAAAAAAAA");
    EXPECT_EQ(store->getString(odd, ""), odd);
    EXPECT_FALSE(store->hasKey("deleted"));
    EXPECT_EQ(store->getInt("replaced", -1), -1);
    EXPECT_EQ(store->getFloat("replaced", 0.0f), 3.0f);
}

TEST(PreferenceStoreFile, DeleteAllIsDurable) {
    TempDir dir;
    {
        auto store = PreferenceStore::open(dir.path());
        store->setInt("a", 1);
        store->setString("b", "2");
        store->deleteAll();
        // Written after the clearing, so the reopen shows that deleteAll took the older rows and
        // did not hinder later writes.
        store->setInt("after", 3);
    }
    auto store = PreferenceStore::open(dir.path());
    ASSERT_EQ(store->entries().size(), 1u);
    EXPECT_EQ(store->getInt("after", 0), 3);
}

TEST(PreferenceStoreFile, CreatesMissingDirectoriesAndNamesItsFile) {
    TempDir dir;
    // Two levels are missing, so creating just the last one would not be enough.
    const auto nested = dir.path() / "kestrel-city" / "data";
    auto store = PreferenceStore::open(nested);

    EXPECT_TRUE(store->isPersistent());
    EXPECT_EQ(store->filePath(), nested / "prefs.sqlite3");
    EXPECT_TRUE(std::filesystem::exists(nested / "prefs.sqlite3"));
    // An empty path is how a memory-only store says that it has no file.
    EXPECT_TRUE(PreferenceStore::inMemory()->filePath().empty());
}

}  // namespace
}  // namespace platform
