// Save files shaped by accident or by hand: flipped header bits, schemas carrying triggers or
// views, files that can be read but not written, and moves aside cut short by a crash.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/IntListEncoding.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/platform/prefs/CrashPoints.h"
#include "tests/platform/prefs/PrefsTestSupport.h"
#include "tests/platform/prefs/RawDatabase.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using test::filesStartingWith;
using test::RawDatabase;
using test::readFile;
using test::runInChild;
using test::TempDir;
using test::writeFile;

// With no wait between attempts, the first save after the lock goes can retry without the test
// sleeping.
constexpr std::chrono::milliseconds kRetryAtOnce{0};

// A closed save file with a player's progress in it.
void writeProgress(const fs::path& dir) {
    // The store closes on return, which leaves the whole state in the main file; the tests that
    // edit its bytes depend on that.
    auto store = PreferenceStore::open(dir);
    store->setInt("coins", 1200);
    store->setString("PurchasedItem", "AQIAAAAAAAAA");
}

// The moved-aside main files in `dir` (without their -wal/-shm companions).
std::vector<std::string> filesAside(const fs::path& dir) {
    // A moved log is named after its main file plus a suffix, so it shares the prefix and has to
    // be filtered out. The order is whatever the directory gives, so callers index the result only
    // once they know it has one entry.
    std::vector<std::string> aside;
    for (const std::string& name : filesStartingWith(dir, "prefs.sqlite3.corrupt-")) {
        if (!name.ends_with("-wal") && !name.ends_with("-shm")) {
            aside.push_back(name);
        }
    }
    return aside;
}

// Tries all 800 single-bit changes of SQLite's 100-byte file header. It leaves open whether the
// store keeps the file or replaces it, and asks only that a new value can be saved and read back.
TEST(PreferenceStoreHostileFile, NoOneBitFlipOfTheHeaderLeavesTheGameUnableToSave) {
    TempDir source;
    writeProgress(source.path());
    const std::string original = readFile(source.path() / "prefs.sqlite3");
    // Without a log beside it, the main file's bytes alone are a full copy of the database.
    ASSERT_FALSE(fs::exists(source.path() / "prefs.sqlite3-wal"));

    // Eight hundred files each synced twice: in memory where the machine offers it.
    for (std::size_t byte = 0; byte < 100; ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = original;
            flipped[byte] = static_cast<char>(flipped[byte] ^ (1 << bit));
            // A directory for each flip keeps files moved aside in one round out of the next.
            TempDir dir(test::memoryBackedTemp());
            writeFile(dir.path() / "prefs.sqlite3", flipped);
            {
                auto store = PreferenceStore::open(dir.path());
                EXPECT_TRUE(store->isPersistent()) << "byte " << byte << " bit " << bit;
                store->setInt("probe", 1);
            }
            // The first store is closed by now, so the value can only come from disk.
            EXPECT_EQ(PreferenceStore::open(dir.path())->getInt("probe", 0), 1)
                << "byte " << byte << " bit " << bit;
        }
    }
}

TEST(PreferenceStoreHostileFile, AHeaderThatKeepsTheFileFromServingIsMovedAsideAsFound) {
    struct Case {
        const char* name;
        std::size_t byte;
        char value;
    };
    // Both values are one step past what SQLite can write: 4 is the highest schema format it
    // knows, and 2 the highest write version. The rest of the file stays intact.
    const Case cases[] = {
        {"schema format newer than SQLite knows", 47, 5},
        {"write version that only allows reading", 18, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeProgress(dir.path());
        std::string bytes = readFile(dir.path() / "prefs.sqlite3");
        bytes[c.byte] = c.value;
        writeFile(dir.path() / "prefs.sqlite3", bytes);
        Log::clear();

        auto store = PreferenceStore::open(dir.path());

        EXPECT_TRUE(store->isPersistent());
        EXPECT_FALSE(store->savingProblem().has_value());
        const auto aside = filesAside(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        // Equal bytes show that nothing was written to the file before it was moved.
        EXPECT_EQ(readFile(dir.path() / aside[0]), bytes);
        EXPECT_EQ(Log::countContaining("moved it aside"), 1u);
    }
}

// Each addition is valid SQL in an undamaged file, so the store has to judge the schema itself;
// SQLite would report no error.
TEST(PreferenceStoreHostileFile, ASchemaWithAnythingButTheTableIsMovedAsideAndRunsNothing) {
    const char* const additions[] = {
        "CREATE TRIGGER wipe AFTER UPDATE ON prefs BEGIN DELETE FROM prefs; END",
        "CREATE TRIGGER spin AFTER INSERT ON prefs BEGIN SELECT count(*) FROM (WITH RECURSIVE "
        "c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c); END",
        "CREATE VIEW everything AS SELECT * FROM prefs",
        "CREATE TABLE notes (text)",
        "CREATE INDEX byType ON prefs (type)",
    };
    for (const char* addition : additions) {
        SCOPED_TRACE(addition);
        TempDir dir;
        writeProgress(dir.path());
        // The temporary connection closes at the end of this statement, before the store opens the
        // file.
        RawDatabase(dir.path() / "prefs.sqlite3").exec(addition);
        Log::clear();

        {
            auto store = PreferenceStore::open(dir.path());
            EXPECT_TRUE(store->isPersistent());
            EXPECT_EQ(Log::countContaining("beside the preference table"), 1u);
            // Writing one key twice makes the second write replace an existing row. Were the old
            // file still in use, the wipe trigger would delete rows after an update and the query
            // in spin would never end.
            store->setInt("coins", 5);
            store->setInt("coins", 6);
        }
        EXPECT_EQ(PreferenceStore::open(dir.path())->getInt("coins", 0), 6);
        const auto aside = filesAside(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        // 1200 is the value from before the addition, so neither the new writes nor a trigger
        // touched the old file.
        EXPECT_EQ(
            RawDatabase(dir.path() / aside[0]).rows("SELECT value FROM prefs WHERE key = 'coins'"),
            (std::vector<std::vector<std::string>>{{"1200"}}))
            << "the progress is kept in the file moved aside";
    }
}

// ANALYZE adds a table of its own to the schema, so a check that refused every extra table would
// wrongly move this file aside.
TEST(PreferenceStoreHostileFile, StatisticsAnOutsideToolAddedAreSQLitesOwnAndKept) {
    TempDir dir;
    writeProgress(dir.path());
    RawDatabase(dir.path() / "prefs.sqlite3").exec("ANALYZE");

    auto store = PreferenceStore::open(dir.path());

    EXPECT_EQ(store->getInt("coins", 0), 1200);
    EXPECT_TRUE(filesAside(dir.path()).empty());
}

// Follows one store through three stages: loaded while another connection holds the lock, changed
// in memory only, then written out in full after the lock is released.
TEST(PreferenceStoreHostileFile, ALockedFileIsReadAndSavedOnceTheLockGoes) {
    TempDir dir;
    writeProgress(dir.path());
    {
        // This key is deleted later under the lock, to show that deletions reach the file as well
        // as new values.
        auto store = PreferenceStore::open(dir.path());
        store->setInt("gone", 1);
    }
    // Held by pointer so that the connection can be closed in the middle of the test.
    auto holder = std::make_unique<RawDatabase>(dir.path() / "prefs.sqlite3");
    // A rollback-journal writer holds its lock while it writes: readers read on, and
    // switching the file to write-ahead logging has to wait.
    holder->exec("PRAGMA journal_mode = DELETE; BEGIN IMMEDIATE; UPDATE prefs SET value = value");
    Log::clear();

    auto store = PreferenceStore::open(dir.path(), kRetryAtOnce);

    EXPECT_EQ(store->getInt("coins", 0), 1200) << "the profile is read, not emptied";
    EXPECT_EQ(store->getString("PurchasedItem", ""), "AQIAAAAAAAAA");
    EXPECT_FALSE(store->isPersistent());
    EXPECT_EQ(store->savingProblem(), "another program is using the save file");
    EXPECT_EQ(Log::countContaining("loaded its values read-only"), 1u);
    EXPECT_TRUE(filesAside(dir.path()).empty());

    store->setInt("coins", 1300);  // the lock still stands: kept in memory
    store->deleteKey("gone");
    EXPECT_EQ(store->getInt("coins", 0), 1300);
    EXPECT_TRUE(store->savingProblem().has_value());

    holder->exec("COMMIT");
    holder.reset();
    // This one save also has to carry the coins and the deletion made while the file was locked.
    store->setInt("level", 2);  // a save moment: the writable open is tried again

    EXPECT_TRUE(store->isPersistent());
    EXPECT_FALSE(store->savingProblem().has_value());
    EXPECT_TRUE(Log::contains("can be written again"));
    // Closing first makes the checks below read the file and not this store's memory.
    store.reset();
    auto reopened = PreferenceStore::open(dir.path());
    EXPECT_EQ(reopened->getInt("coins", 0), 1300);
    EXPECT_EQ(reopened->getInt("level", 0), 2);
    EXPECT_FALSE(reopened->hasKey("gone"));
    EXPECT_EQ(reopened->getString("PurchasedItem", ""), "AQIAAAAAAAAA");
}

TEST(PreferenceStoreHostileFile, AFileThePlayerMayNotWriteIsLoadedReadOnly) {
    TempDir dir;
    writeProgress(dir.path());
    const fs::path file = dir.path() / "prefs.sqlite3";
    // The superuser may write anything, so the check runs as an ordinary user in a child.
    chmod(dir.path().c_str(), 0755);
    // Others may read but not write, which is what the child needs after it changes user. The
    // directory was created for its owner alone, so it had to be opened up too.
    chmod(file.c_str(), 0644);
    const int status = runInChild([&] {
        // The group goes first, because a process that has given up the superuser's identity may
        // no longer change its group.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            return 20;
        }
        // For an ordinary user, who owns the file, this removes the write permission. After a
        // switch from the superuser the child is not the owner and the call has no effect, but
        // mode 0644 already denies it writing.
        if (geteuid() != 0) {
            chmod(file.c_str(), 0444);
        }
        auto store = PreferenceStore::open(dir.path());
        if (store->getInt("coins", 0) != 1200) {
            return 10;
        }
        if (store->savingProblem() != "the save file is read-only") {
            return 11;
        }
        // The change must be visible in this store although it cannot be saved.
        store->setInt("coins", 1250);
        return store->getInt("coins", 0) == 1250 ? 0 : 12;
    });
    // A failed expectation in the child would not reach this process, so each check there has its
    // own exit code: 10 for the loaded value, 11 for the reported problem, 12 for the change in
    // memory and 20 for the switch of user.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Still 1200 and not 1250: the child's change never reached the file.
    EXPECT_EQ(PreferenceStore::open(dir.path())->getInt("coins", 0), 1200);
}

TEST(PreferenceStoreHostileFile, ALogLeftWithoutItsDatabaseIsClearedAndNotTakenIntoTheFreshOne) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite3";
    // A run killed after its writes leaves them in the write-ahead log.
    runInChild([&] {
        auto store = PreferenceStore::open(dir.path());
        store->setInt("coins", 777);
        // No destructor runs after this signal, so the log is not folded into the main file. The
        // return only gives the lambda its type.
        raise(SIGKILL);
        return 1;
    });
    ASSERT_TRUE(fs::exists(file.string() + "-wal"));
    // A move aside cut short after it linked both files and removed the main one.
    const fs::path aside = file.string() + ".corrupt-20260101T000000Z";
    // A hard link is a second name for the same file, so the content survives the unlink below.
    // What remains is the complete pair under the new name and a lone log under the old one.
    ASSERT_EQ(link(file.c_str(), aside.c_str()), 0);
    ASSERT_EQ(link((file.string() + "-wal").c_str(), (aside.string() + "-wal").c_str()), 0);
    ASSERT_EQ(unlink(file.c_str()), 0);
    Log::clear();

    auto store = PreferenceStore::open(dir.path());

    EXPECT_TRUE(store->isPersistent());
    // Finding 777 here would mean the stale log had been replayed into the new database.
    EXPECT_FALSE(store->hasKey("coins"));
    EXPECT_TRUE(Log::contains("left without its database by an interrupted move aside"));
    // SQLite looks for a log under the database's own name plus -wal, so the value is found only
    // if both files were moved under matching names.
    EXPECT_EQ(RawDatabase(aside).rows("SELECT value FROM prefs WHERE key = 'coins'"),
              (std::vector<std::vector<std::string>>{{"777"}}));
}

// Repeats the same move, killing the child one file-name change later each time, and checks the
// directory both as the kill left it and after the next start.
TEST(PreferenceStoreHostileFile, AMoveAsideKilledAtAnyStepKeepsTheFileWithItsLog) {
    // The damaged file and its log, as a crashed run and a damaged disk leave them.
    const std::string damaged = "these are not the bytes of a database\n";
    const std::string log = "the log that belongs to it";
    for (int step = 1;; ++step) {
        SCOPED_TRACE("killed at file-name change " + std::to_string(step));
        TempDir dir;
        const fs::path file = dir.path() / "prefs.sqlite3";
        writeFile(file, damaged);
        writeFile(file.string() + "-wal", log);

        // The set-up is empty, so counting starts with the open itself. Every name change the
        // process makes counts, including those made inside SQLite.
        const test::CrashOutcome outcome = test::runKilledAtCall(
            [] {}, [&] { PreferenceStore::open(dir.path()); }, test::kNameCalls, step);

        // Wherever it stopped, one name holds the file together with its log.
        const bool old = fs::exists(file) && readFile(file) == damaged &&
                         readFile(file.string() + "-wal") == log;
        const auto aside = filesAside(dir.path());
        // Reading a missing file gives an empty string, so an absent log simply fails the
        // comparison.
        const bool moved = aside.size() == 1 && readFile(dir.path() / aside[0]) == damaged &&
                           readFile(dir.path() / (aside[0] + "-wal")) == log;
        EXPECT_TRUE(old || moved || (!fs::exists(file) && moved));
        if (!old) {
            EXPECT_TRUE(moved);
        }
        // The next start finishes the job: the pair aside, a fresh store in place.
        auto store = PreferenceStore::open(dir.path());
        EXPECT_TRUE(store->isPersistent());
        // Several files may lie aside after the second start; it is enough that one of them has
        // its own log beside it.
        bool pairAside = false;
        for (const std::string& name : filesAside(dir.path())) {
            pairAside = pairAside || (readFile(dir.path() / name) == damaged &&
                                      readFile(dir.path() / (name + "-wal")) == log);
        }
        EXPECT_TRUE(pairAside);
        // The child finished before reaching this step, so every earlier stop has been tried and
        // the loop, which has no other bound, ends.
        if (outcome == test::CrashOutcome::Completed) {
            EXPECT_GT(step, 3) << "the move aside changes a name at least four times";
            break;
        }
    }
}

TEST(PreferenceStoreCrashPoints, APurchaseKilledAtAnyWriteOrSyncLosesNothingAcknowledged) {
    // Three purchases as the gun shop makes them: the coins, then the owned-gun list.
    struct Write {
        // Coins and guns give the full state after the write, not only the value that changed: the
        // third entry lowers the coins to 650 while the list is still {0, 3}.
        const char* key;
        int coins;
        std::vector<int> guns;
    };
    const std::vector<Write> writes = {
        {"coins", 900, {0}},       {"PurchasedItem", 900, {0, 3}},
        {"coins", 650, {0, 3}},    {"PurchasedItem", 650, {0, 3, 5}},
        {"coins", 100, {0, 3, 5}}, {"PurchasedItem", 100, {0, 3, 5, 7}},
    };
    // Counted by the child after each write returns, where the parent can read it.
    auto* acknowledged = static_cast<std::atomic<int>*>(mmap(nullptr, sizeof(std::atomic<int>),
                                                             PROT_READ | PROT_WRITE,
                                                             MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    // mmap reports failure with this value, not with a null pointer. The mapping is shared, so the
    // child's count outlives its being killed.
    ASSERT_NE(acknowledged, MAP_FAILED);

    for (int point = 1;; ++point) {
        SCOPED_TRACE("killed at write or sync " + std::to_string(point));
        TempDir dir;
        {
            auto store = PreferenceStore::open(dir.path());
            store->setInt("coins", 1000);
            store->setString("PurchasedItem", encodeIntArray(std::vector<int>{0}));
        }
        // All rounds use the same mapping, so the count of the round before has to be cleared.
        acknowledged->store(0);
        // Only the child's copy is ever filled. It is opened during set-up, so the writes of
        // opening are not counted as crash points, and the child ends without closing it.
        std::unique_ptr<PreferenceStore> store;
        const test::CrashOutcome outcome = test::runKilledAtCall(
            [&] { store = PreferenceStore::open(dir.path()); },
            [&] {
                for (const Write& w : writes) {
                    if (std::string(w.key) == "coins") {
                        store->setInt("coins", w.coins);
                    } else {
                        store->setString("PurchasedItem", encodeIntArray(w.guns));
                    }
                    // Reached only after the save has returned; a kill inside the save leaves that
                    // write uncounted.
                    acknowledged->fetch_add(1);
                }
            },
            test::kWriteAndSyncCalls, point);

        auto after = PreferenceStore::open(dir.path());
        ASSERT_TRUE(after->isPersistent());
        const int coins = after->getInt("coins", -1);
        const auto guns = decodeIntArray(after->getString("PurchasedItem", ""));
        // Stops here on a torn list, since the comparison below dereferences it.
        ASSERT_TRUE(guns.has_value()) << "the owned-gun list is whole";
        // The file holds the state after every acknowledged write, and at most the one write
        // under way besides.
        const int done = acknowledged->load();
        bool matches = false;
        // With 2 writes acknowledged, the file may hold 900 coins or, if the third write got
        // through, 650, both with guns {0, 3}. With all 6 acknowledged only the final state is
        // accepted.
        for (int applied = done; applied <= std::min<int>(done + 1, writes.size()); ++applied) {
            const int wantCoins = applied == 0 ? 1000 : writes[applied - 1].coins;
            const std::vector<int> wantGuns =
                applied == 0 ? std::vector<int>{0} : writes[applied - 1].guns;
            // Both values must belong to the same step, so 650 coins with only gun 0 is refused.
            matches = matches || (coins == wantCoins && *guns == wantGuns);
        }
        EXPECT_TRUE(matches) << done << " writes acknowledged; the file has " << coins
                             << " coins and " << guns->size() << " guns";
        if (outcome == test::CrashOutcome::Completed) {
            EXPECT_EQ(done, static_cast<int>(writes.size()));
            // Completing at point 13 means that 12 calls went before, two for each of the six
            // writes.
            EXPECT_GT(point, static_cast<int>(writes.size()) * 2)
                << "each write is at least written and synced";
            break;
        }
    }
    munmap(acknowledged, sizeof(std::atomic<int>));
}

}  // namespace
}  // namespace platform
