/*
 * Checks the preference file's contents from both sides. One test saves through the store and
 * inspects the table with raw SQL; the others insert rows with raw SQL and read them through a
 * newly opened store. Inner scopes close one connection before the next opens, so each side sees
 * what was really left in the file. Where log lines matter, the log is cleared just before the
 * store under test opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/platform/prefs/PrefsTestSupport.h"
#include "tests/platform/prefs/RawDatabase.h"

namespace platform {
namespace {

using test::RawDatabase;
using test::TempDir;
using Rows = std::vector<std::vector<std::string>>;

TEST(PreferenceFileFormat, HoldsExactlyTheDocumentedTableWithTypedValues) {
    TempDir dir;
    {
        auto store = PreferenceStore::open(dir.path());
        store->setInt("i", -7);
        store->setFloat("f", 0.5f);
        store->setString("s", "text");
    }
    RawDatabase raw(dir.path() / "prefs.sqlite3");

    // SQLite keeps the statement's text, so even a change of spacing in the table definition fails
    // here.
    EXPECT_EQ(raw.rows("SELECT name, sql FROM sqlite_master WHERE type = 'table'"),
              (Rows{{"prefs",
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type "
                     "IN ('int', 'float', 'string')), value NOT NULL)"}}));
    EXPECT_EQ(raw.rows("SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
              (Rows{{"f", "float", "real", "0.5"},
                    {"i", "int", "integer", "-7"},
                    {"s", "string", "text", "text"}}));
    // The journal mode is recorded in the file, so this connection reports it without having asked
    // for it.
    EXPECT_EQ(raw.rows("PRAGMA journal_mode"), (Rows{{"wal"}}));
}

TEST(PreferenceFileFormat, ReadsRowsAnOutsideToolWrote) {
    TempDir dir;
    { auto store = PreferenceStore::open(dir.path()); }
    {
        RawDatabase raw(dir.path() / "prefs.sqlite3");
        // The value column declares no type, so SQLite stores each value as given: 3 stays an
        // integer under a float, and '1234' stays text under an int.
        raw.exec(
            "INSERT INTO prefs VALUES ('coins', 'int', 500), ('volume', 'float', 0.75), "
            "('wholeFloat', 'float', 3), ('name', 'string', 'Kestrel'), "
            "('numberText', 'string', 12), ('coinsAsText', 'int', '1234'), "
            "('lowestAsText', 'int', '-2147483648'), ('paddedText', 'int', ' 42 '), "
            "('wholeRealText', 'int', '7.0')");
    }
    Log::clear();
    auto store = PreferenceStore::open(dir.path());

    EXPECT_EQ(store->getInt("coins", 0), 500);
    EXPECT_EQ(store->getFloat("volume", 0.0f), 0.75f);
    EXPECT_EQ(store->getFloat("wholeFloat", 0.0f), 3.0f);
    EXPECT_EQ(store->getString("name", ""), "Kestrel");
    EXPECT_EQ(store->getString("numberText", ""), "12");
    // Text under an int reads as SQLite's integer affinity would take it.
    EXPECT_EQ(store->getInt("coinsAsText", 0), 1234);
    // Written as a subtraction because 2147483648 does not fit an int before the minus sign is
    // applied.
    EXPECT_EQ(store->getInt("lowestAsText", 0), -2147483647 - 1);
    EXPECT_EQ(store->getInt("paddedText", 0), 42);
    EXPECT_EQ(store->getInt("wholeRealText", 0), 7);
    EXPECT_TRUE(Log::lines().empty());
}

TEST(PreferenceFileFormat, IgnoresRowsWhoseValueDoesNotFitTheirTypeWithALogLineEach) {
    TempDir dir;
    {
        auto store = PreferenceStore::open(dir.path());
        store->setInt("good", 1);
    }
    {
        RawDatabase raw(dir.path() / "prefs.sqlite3");
        // 4294967296 is 2 to the power 32 and would become 0 if cut to 32 bits; '2147483648' is
        // one above the largest int. The blob holds the characters 12, yet is not text.
        raw.exec(
            "INSERT INTO prefs VALUES ('textInt', 'int', 'seven'), ('realInt', 'int', 1.5), "
            "('hugeInt', 'int', 4294967296), ('textFloat', 'float', 'x'), "
            "('hugeText', 'int', '2147483648'), ('fractionText', 'int', '12.5'), "
            "('hexText', 'int', '0x10'), ('prefixText', 'int', '12abc'), ('emptyText', 'int', "
            "''), ('blobInt', 'int', x'3132')");
    }
    Log::clear();
    auto store = PreferenceStore::open(dir.path());

    for (const char* key : {"textInt", "realInt", "hugeInt", "textFloat", "hugeText",
                            "fractionText", "hexText", "prefixText", "emptyText", "blobInt"}) {
        EXPECT_FALSE(store->hasKey(key)) << key;
        // The quotes make the whole key match, and the count catches a row reported twice.
        EXPECT_EQ(Log::countContaining(std::string("'") + key + "'"), 1u) << key;
    }
    EXPECT_EQ(store->getInt("good", 0), 1);
    EXPECT_TRUE(store->isPersistent());
}

}  // namespace
}  // namespace platform
