/*
 * Puts the store through a killed process, unusable files, a lock, bad directories and failing
 * writes, then checks the disk, the memory and the log. Unusable content is moved to a
 * prefs.sqlite3.corrupt- name and a fresh file takes its place; a lock or a directory that cannot
 * hold the file gives a memory-only store instead. Tests that count log lines clear the log after
 * their preparation. Killing or limiting a process happens in a forked child, so the test runner
 * itself survives.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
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

// A fresh store in `dir` must be persistent and keep a value across a reopen.
void expectFreshWorkingStore(const fs::path& dir) {
    {
        // The scope destroys this store before the reopen below, so the 12 read there has to come
        // from the file.
        auto store = PreferenceStore::open(dir);
        ASSERT_TRUE(store->isPersistent());
        EXPECT_TRUE(store->entries().empty());
        store->setInt("coins", 12);
    }
    EXPECT_EQ(PreferenceStore::open(dir)->getInt("coins", 0), 12);
}

TEST(PreferenceStoreRecovery, ValuesSurviveTheProcessKilledRightAfterTheWrite) {
    TempDir dir;
    {
        auto store = PreferenceStore::open(dir.path());
        // Old values for the child to change: a lost overwrite would show as 1, a lost delete as
        // "gone" still present.
        store->setInt("coins", 1);
        store->setInt("gone", 1);
    }

    const int status = runInChild([&] {
        // The child opens its own store after the fork, since an SQLite connection must not be
        // carried across one. The parent's store is already closed by its scope.
        auto store = PreferenceStore::open(dir.path());
        store->setInt("coins", 777);
        store->setFloat("volume", 0.5f);
        store->setString("PurchasedItem", "AQIAAAAAAAAA");
        store->deleteKey("gone");
        // No destructor, no close, no checkpoint: the data must already be on disk.
        raise(SIGKILL);
        return 1;
    });
    // Proves that the child reached the kill. An earlier exit, or the return after raise, would
    // give an exit status instead of a signal.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    auto store = PreferenceStore::open(dir.path());
    EXPECT_EQ(store->getInt("coins", 0), 777);
    EXPECT_EQ(store->getFloat("volume", 0.0f), 0.5f);
    EXPECT_EQ(store->getString("PurchasedItem", ""), "AQIAAAAAAAAA");
    EXPECT_FALSE(store->hasKey("gone"));
}

// Ways the file's content can be unusable; each is moved aside and replaced.
struct DamagedFile {
    const char* name;
    // Receives the path prefs.sqlite3 in an empty directory and has to create the file there, not
    // merely alter one.
    std::function<void(const fs::path& file)> damage;
};

// Writes 300 values of 200 bytes, 60000 bytes in all, so the table spreads over many pages. The
// store is destroyed on return, because the caller reads the main file directly and needs the rows
// there, not in the write-ahead log.
void fillWithManyRows(const fs::path& dir) {
    auto store = PreferenceStore::open(dir);
    for (int i = 0; i < 300; ++i) {
        store->setString("key" + std::to_string(i),
                         std::string(200, static_cast<char>('a' + i % 26)));
    }
}

const DamagedFile kDamagedFiles[] = {
    {"not a database",
     [](const fs::path& file) { writeFile(file, "these are not the bytes of a database\n"); }},
    {"random bytes of database size",
     [](const fs::path& file) { writeFile(file, std::string(8192, '\xA5')); }},
    {"a table of the wrong shape",
     [](const fs::path& file) { RawDatabase(file).exec("CREATE TABLE prefs (a, b)"); }},
    {"a fourth column",
     [](const fs::path& file) {
         // The first three columns carry the expected names, so a check that merely looked for
         // them would accept this table.
         RawDatabase(file).exec(
             "CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL, "
             "extra)");
     }},
    {"a view named prefs",
     [](const fs::path& file) { RawDatabase(file).exec("CREATE VIEW prefs AS SELECT 1 AS key"); }},
    {"damaged pages",
     [](const fs::path& file) {
         // The store takes a directory, not a file, hence parent_path.
         fillWithManyRows(file.parent_path());
         std::string bytes = readFile(file);
         // The fill below ends at byte 5 * 4096 = 20480, so a file longer than 24576 bytes keeps
         // it inside the string and leaves later pages intact. A failure here returns from the
         // lambda alone; the calling test carries on.
         ASSERT_GT(bytes.size(), 6u * 4096);
         // Overwrite pages 2 to 5 (the table's b-tree) and keep the header intact.
         std::fill(bytes.begin() + 4096, bytes.begin() + 5 * 4096, '\xFF');
         writeFile(file, bytes);
     }},
};

TEST(PreferenceStoreRecovery, MovesAnUnusableFileAsideWithOneLogLineAndStartsFresh) {
    for (const DamagedFile& c : kDamagedFiles) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / "prefs.sqlite3";
        c.damage(file);
        // Read after the damage and before the open, so the moved file can be compared byte for
        // byte with what the store found.
        const std::string original = readFile(file);
        Log::clear();

        auto store = PreferenceStore::open(dir.path());

        ASSERT_TRUE(store->isPersistent());
        EXPECT_TRUE(store->entries().empty());
        std::vector<std::string> aside;
        for (const std::string& name : filesStartingWith(dir.path(), "prefs.sqlite3.corrupt-")) {
            // The log files may be moved along under the same prefix; only the database itself is
            // counted.
            if (!name.ends_with("-wal") && !name.ends_with("-shm")) {
                aside.push_back(name);
            }
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(dir.path() / aside[0]), original) << "the evidence must be kept";
        EXPECT_EQ(Log::countContaining("Preferences:"), 1u);
        // The new name begins with the old path, so a single line that names the new place
        // satisfies these three checks together.
        EXPECT_EQ(Log::countContaining(file.string()), 1u);
        EXPECT_TRUE(Log::contains((dir.path() / aside[0]).string()));
        // Closes this store first, because the helper opens the same directory and expects to find
        // it empty of entries.
        store.reset();
        expectFreshWorkingStore(dir.path());
    }
}

TEST(PreferenceStoreRecovery, MovesTheLogFilesAsideWithTheDatabase) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite3";
    writeFile(file, "not a database");
    // SQLite looks for its log under the database's name plus -wal. A stale one left behind would
    // sit beside the fresh database as if it belonged to it.
    writeFile(dir.path() / "prefs.sqlite3-wal", "stale log");
    writeFile(dir.path() / "prefs.sqlite3-shm", "stale index");

    auto store = PreferenceStore::open(dir.path());

    const auto aside = filesStartingWith(dir.path(), "prefs.sqlite3.corrupt-");
    // The database, its -wal and its -shm each get a new name.
    ASSERT_EQ(aside.size(), 3u);
    std::size_t wal = 0;
    for (const std::string& name : aside) {
        if (name.ends_with("-wal")) {
            ++wal;
            EXPECT_EQ(readFile(dir.path() / name), "stale log");
        }
    }
    EXPECT_EQ(wal, 1u);
    store->setInt("coins", 3);
    EXPECT_EQ(store->getInt("coins", 0), 3);
}

TEST(PreferenceStoreRecovery, ASecondDamagedFileInTheSameSecondDoesNotOverwriteTheFirst) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite3";
    writeFile(file, "first broken file");
    // The returned store is a temporary that dies at the end of the statement, so the fresh file
    // is closed before the next line overwrites it with new damage.
    PreferenceStore::open(dir.path());
    writeFile(file, "second broken file");
    PreferenceStore::open(dir.path());

    // Both opens usually fall within one second, where a name built from the time in seconds alone
    // would repeat and the second move would replace the first file.
    EXPECT_EQ(filesStartingWith(dir.path(), "prefs.sqlite3.corrupt-").size(), 2u);
}

TEST(PreferenceStoreRecovery, ALockedFileIsLeftInPlaceAndTheRunContinuesInMemory) {
    TempDir dir;
    {
        auto store = PreferenceStore::open(dir.path());
        store->setInt("coins", 40);
    }
    RawDatabase holder(dir.path() / "prefs.sqlite3");
    // The order matters. In WAL mode readers get past an exclusive transaction, so the file first
    // goes back to a rollback journal, which cannot be done inside a transaction; BEGIN EXCLUSIVE
    // then shuts out readers and writers alike.
    holder.exec("PRAGMA journal_mode = DELETE; PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
    Log::clear();

    auto store = PreferenceStore::open(dir.path());

    EXPECT_FALSE(store->isPersistent());
    // A lock says nothing about the content, so the file must not be treated as damaged and moved
    // away from its holder.
    EXPECT_TRUE(filesStartingWith(dir.path(), "prefs.sqlite3.corrupt-").empty());
    EXPECT_EQ(Log::countContaining("Preferences:"), 1u);
    store->setInt("coins", 41);
    EXPECT_EQ(store->getInt("coins", 0), 41);
    holder.exec("COMMIT");
}

// Data directories that cannot hold the file.
struct BadDirectory {
    const char* name;
    // Builds the obstacle below root and returns the path to open, which need not exist.
    std::function<fs::path(const fs::path& root)> make;
    bool needsNonRoot;
};

const BadDirectory kBadDirectories[] = {
    {"a directory below a regular file",
     [](const fs::path& root) {
         writeFile(root / "file", "x");
         return root / "file" / "data";
     },
     false},
    {"a regular file in place of the directory",
     [](const fs::path& root) {
         writeFile(root / "data", "x");
         return root / "data";
     },
     false},
    {"a read-only directory",
     [](const fs::path& root) {
         fs::create_directory(root / "data");
         // Without write permission no file can be created inside, yet the directory can still be
         // listed and entered. It stays empty, so TempDir can remove it through its writable
         // parent.
         fs::permissions(root / "data", fs::perms::owner_read | fs::perms::owner_exec);
         return root / "data";
     },
     true},
};

TEST(PreferenceStoreRecovery, AnUnusableDirectoryGivesOneLogLineAndValuesStayReadableThisRun) {
    for (const BadDirectory& c : kBadDirectories) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && geteuid() == 0) {
            continue;  // permissions do not bind the superuser
        }
        TempDir root;
        const fs::path dir = c.make(root.path());
        Log::clear();

        auto store = PreferenceStore::open(dir);

        EXPECT_FALSE(store->isPersistent());
        // Counts the whole log, not just lines with the store's prefix, so a stray message from
        // elsewhere fails as well.
        EXPECT_EQ(Log::count(), 1u);
        EXPECT_TRUE(Log::contains(dir.string()));
        store->setInt("coins", 5);
        store->setString("PurchasedItem", "AQ==");
        store->setFloat("f", 1.5f);
        EXPECT_EQ(store->getInt("coins", 0), 5);
        EXPECT_EQ(store->getString("PurchasedItem", ""), "AQ==");
        EXPECT_EQ(store->getFloat("f", 0.0f), 1.5f);
        EXPECT_EQ(Log::count(), 1u) << "writes to a memory-only fallback are not errors";
        // A path below a regular file counts as not found rather than as an error, so this call
        // does not throw for the first two cases.
        EXPECT_FALSE(fs::exists(dir / "prefs.sqlite3"));
    }
}

TEST(PreferenceStoreRecovery, AFailingWriteLogsOnceAndKeepsTheValueInMemory) {
    TempDir dir;
    {
        auto store = PreferenceStore::open(dir.path());
        store->setInt("coins", 5);
    }

    // The child runs out of file-size quota, which the kernel reports as a full disk would.
    const int status = runInChild([&] {
        auto store = PreferenceStore::open(dir.path());
        // SIGXFSZ ends the process by default. Ignored, it lets the write fail with an error that
        // the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        // Both the soft and the hard limit become 65536 bytes, an eighth of the first value below.
        // The hard limit cannot be raised again without privileges, another reason for the child.
        // It is set after the open, so that opening is not what fails.
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        Log::clear();
        const std::string big(512 * 1024, 'x');
        store->setString("big", big);
        store->setString("bigger", big + big);
        // A test assertion failing in the child would not reach the parent, so each kind of
        // failure gets its own exit code: 10 for a value lost from memory, 11 for wrong logging.
        if (store->getString("big", "") != big || store->getString("bigger", "") != big + big) {
            return 10;
        }
        // Two writes fail but one line is expected, naming the first key: later failures in a row
        // stay silent.
        if (Log::countContaining("could not save 'big'") != 1 || Log::count() != 1) {
            return 11;
        }
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    auto store = PreferenceStore::open(dir.path());
    EXPECT_EQ(store->getInt("coins", 0), 5) << "a failed write must not damage older values";
    EXPECT_FALSE(store->hasKey("big"));
}

TEST(PreferenceStoreRecovery, AnUnstorableValueIsLoggedOnceKeptInMemoryAndLaterWritesRecover) {
    TempDir dir;
    auto store = PreferenceStore::open(dir.path());
    Log::clear();

    // SQLite stores NaN as NULL, which the table refuses.
    store->setFloat("nan", std::nanf(""));
    // A second failure straight after the first adds no line, which the count of 1 below confirms.
    store->setFloat("nan2", std::nanf(""));
    // NaN is unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(store->getFloat("nan", 0.0f)));
    EXPECT_EQ(Log::countContaining("could not save 'nan'"), 1u);
    EXPECT_EQ(Log::count(), 1u);

    // The first write that succeeds after a failure ends the silent stretch and logs the recovery.
    store->setInt("after", 1);
    EXPECT_TRUE(Log::contains("works again"));
    // Without this reset the assignment below would open the second store while the first still
    // held the file.
    store.reset();

    store = PreferenceStore::open(dir.path());
    EXPECT_FALSE(store->hasKey("nan"));
    EXPECT_EQ(store->getInt("after", 0), 1);
}

}  // namespace
}  // namespace platform
