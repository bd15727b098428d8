/*
 * Keeps every preference in a map that answers all reads, and passes each change on to a SQLite
 * file when there is one. Opening picks one of three states: a writable database, one that can
 * only be read, or none at all. Setters and deletes change the map first and then branch on that
 * state: write through, queue the change and try to reopen, or stop there. A successful reopen
 * replays the queue and swaps the writable database in, so the store can move from read-only to
 * writable during a run. Failures end up in the log and in a short reason for the player.
 */
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/prefs/LogText.h"
#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/PrefsFiles.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite3";
// Starts with a semicolon because it is appended to the end of a log message.
constexpr const char* kInMemoryNote =
    "; preferences are kept in memory for this run and will not be saved";

// `T` is deduced from the default, so each getter asks for exactly one alternative. `get_if` does
// not convert: with an int 3 stored, a float read returns the default, not 3.0.
template <typename T>
T readAs(const std::unordered_map<std::string, PreferenceValue>& values, const std::string& key,
         const T& defaultValue) {
    const auto it = values.find(key);
    if (it == values.end()) {
        return defaultValue;
    }
    const T* value = std::get_if<T>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

}  // namespace

// A null `database` is valid and means memory-only, so code that uses the pointer has to test it
// first.
PreferenceStore::PreferenceStore(std::unique_ptr<PrefsDatabase> database)
    : database(std::move(database)) {}

// Defined here because the header only forward-declares `PrefsDatabase`, and `unique_ptr` needs
// the complete type to delete it.
PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
    // Uses plain `new` because the constructor is private and `make_unique` could not call it.
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(nullptr));
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const fs::path& dir,
                                                       std::chrono::milliseconds retryInterval) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // `create_directories` sets no error for a directory that already exists, so `ec` means a real
    // failure; the second test catches a path that is something else.
    if (ec || !fs::is_directory(dir)) {
        const std::string why = ec ? ec.message() : "it is not a directory";
        Log::Error("Preferences: cannot use the data directory " + dir.string() + " (" + why + ")" +
                   kInMemoryNote);
        return memoryFallback("the save folder cannot be used");
    }

    const fs::path file = dir / kFileName;
    // Has to run before the open below, which may create the main file and so give the leftovers a
    // database to belong to again.
    for (const fs::path& orphan : clearOrphanedCompanions(file)) {
        Log::Warning("Preferences: cleared " + orphan.string() +
                     ", left without its database by an interrupted move aside");
    }
    PrefsDatabase::OpenResult opened = PrefsDatabase::open(file);
    // Unusable is a verdict on the content, so only this status moves the file aside. A locked or
    // write-protected file is Unavailable and stays where it is.
    if (opened.status == PrefsDatabase::OpenStatus::Unusable) {
        std::string moveError;
        const std::optional<fs::path> aside =
            moveDatabaseAside(file, std::chrono::system_clock::now(), moveError);
        if (!aside) {
            Log::Error("Preferences: " + file.string() + " is not a usable preference database (" +
                       opened.error + ") and could not be moved aside (" + moveError + ")" +
                       kInMemoryNote);
            return memoryFallback("the save file is damaged and cannot be replaced");
        }
        Log::Error("Preferences: " + file.string() + " is not a usable preference database (" +
                   opened.error + "); moved it aside to " + aside->string() +
                   " and started a fresh one");
        // This result goes through the same checks below, so a fresh file that cannot be opened
        // still ends in the memory fallback.
        opened = PrefsDatabase::open(file);
    }
    std::string problem;
    if (opened.status == PrefsDatabase::OpenStatus::Unavailable && fs::exists(file, ec)) {
        // The values can still be read: the player keeps the profile, and saving resumes
        // once the file can be written.
        PrefsDatabase::OpenResult reading =
            PrefsDatabase::open(file, PrefsDatabase::Access::ReadOnly);
        // Snapshot reads the main file without locks or shared memory, which helps in a folder
        // that may not be written. It refuses when a write-ahead log exists, since the main file
        // alone could then lack recent changes.
        if (reading.status != PrefsDatabase::OpenStatus::Ok) {
            reading = PrefsDatabase::open(file, PrefsDatabase::Access::Snapshot);
        }
        if (reading.status == PrefsDatabase::OpenStatus::Ok) {
            Log::Error("Preferences: cannot write to " + file.string() + " (" + opened.error +
                       "); loaded its values read-only; changes are kept in memory and saved "
                       "once the file can be written again");
            // Taken before `opened` is overwritten: the successful read carries no problem text,
            // and the player needs the reason writing failed.
            problem = opened.problem;
            opened = std::move(reading);
        } else {
            opened.error += "; reading it failed too: " + reading.error;
        }
    }
    if (opened.status != PrefsDatabase::OpenStatus::Ok) {
        Log::Error("Preferences: cannot open " + file.string() + " (" + opened.error + ")" +
                   kInMemoryNote);
        // A file rejected for its content comes back without a problem text, hence the general
        // wording.
        return memoryFallback(opened.problem.empty() ? "the save file cannot be opened"
                                                     : opened.problem);
    }

    std::unique_ptr<PreferenceStore> store(new PreferenceStore(std::move(opened.database)));
    store->values.reserve(opened.rows.size());
    for (auto& [key, value] : opened.rows) {
        // A text key and a blob key with the same bytes are separate rows in SQLite but one string
        // here; the later row wins.
        store->values.insert_or_assign(std::move(key), std::move(value));
    }
    // Empty after a normal open, set only when the values were loaded read-only.
    store->savingProblem_ = std::move(problem);
    store->retryInterval_ = retryInterval;
    return store;
}

// Differs from `inMemory` only in carrying a reason. With no database nothing clears it, so
// `savingProblem` reports it for the whole run.
std::unique_ptr<PreferenceStore> PreferenceStore::memoryFallback(std::string problem) {
    std::unique_ptr<PreferenceStore> store = inMemory();
    store->savingProblem_ = std::move(problem);
    return store;
}

int PreferenceStore::getInt(const std::string& key, int defaultValue) const {
    return readAs(values, key, defaultValue);
}

float PreferenceStore::getFloat(const std::string& key, float defaultValue) const {
    return readAs(values, key, defaultValue);
}

std::string PreferenceStore::getString(const std::string& key,
                                       const std::string& defaultValue) const {
    return readAs(values, key, defaultValue);
}

void PreferenceStore::setInt(const std::string& key, int value) {
    write(key, value);
}

void PreferenceStore::setFloat(const std::string& key, float value) {
    write(key, value);
}

void PreferenceStore::setString(const std::string& key, const std::string& value) {
    write(key, value);
}

bool PreferenceStore::hasKey(const std::string& key) const {
    return values.contains(key);
}

void PreferenceStore::deleteKey(const std::string& key) {
    values.erase(key);
    if (database && !database->writable()) {
        // Queued even if the map had no such key, because the replay acts on what the file holds
        // by then.
        pending_.insert_or_assign(key, std::nullopt);
        retryWriting();
    } else if (database) {
        std::string error;
        if (database->remove(key, error)) {
            noteWriteSuccess();
        } else {
            noteWriteFailure("delete " + quotedKey(key), error);
        }
    }
}

void PreferenceStore::deleteAll() {
    values.clear();
    if (database && !database->writable()) {
        // Earlier queued changes are void once everything is removed; later ones are queued on
        // top. Setting a, deleting all and setting b leaves the flag and b, which replays as an
        // emptied table plus b.
        pending_.clear();
        pendingDeleteAll_ = true;
        retryWriting();
    } else if (database) {
        std::string error;
        if (database->removeAll(error)) {
            noteWriteSuccess();
        } else {
            noteWriteFailure("delete all preferences", error);
        }
    }
}

std::vector<PreferenceEntry> PreferenceStore::entries() const {
    std::vector<PreferenceEntry> list;
    list.reserve(values.size());
    for (const auto& [key, value] : values) {
        // The cast relies on the variant listing int, float, string in the same order as the enum;
        // reordering either would mislabel entries.
        list.push_back({key, static_cast<PreferenceType>(value.index()), value});
    }
    std::sort(list.begin(), list.end(),
              [](const PreferenceEntry& a, const PreferenceEntry& b) { return a.key < b.key; });
    return list;
}

bool PreferenceStore::isPersistent() const {
    return database != nullptr && database->writable();
}

std::optional<std::string> PreferenceStore::savingProblem() const {
    if (savingProblem_.empty()) {
        return std::nullopt;
    }
    return savingProblem_;
}

const fs::path& PreferenceStore::filePath() const {
    // Gives the returned reference an empty path that outlives the call.
    static const fs::path none;
    return database ? database->path() : none;
}

void PreferenceStore::write(const std::string& key, PreferenceValue value) {
    // The map is updated first so the value stays readable even when the disk refuses it.
    PreferenceValue& stored = values.insert_or_assign(key, std::move(value)).first->second;
    if (database && !database->writable()) {
        // Queued before the retry, so a successful one saves this change too. A newer value for
        // the same key replaces the queued one.
        pending_.insert_or_assign(key, stored);
        retryWriting();
    } else if (database) {
        std::string error;
        if (database->put(key, stored, error)) {
            noteWriteSuccess();
        } else {
            noteWriteFailure("save " + quotedKey(key), error);
        }
    }
}

void PreferenceStore::retryWriting() {
    const auto now = std::chrono::steady_clock::now();
    // `nextRetry_` starts at the clock's epoch, so the first change after a read-only load tries
    // at once.
    if (now < nextRetry_) {
        return;
    }
    // Set before the attempt so that failures count too. With an interval of 2 s, a try at 10 s
    // means changes before 12 s are only queued.
    nextRetry_ = now + retryInterval_;
    // Without waiting for locks: a save moment must not stall the game.
    PrefsDatabase::OpenResult opened = PrefsDatabase::open(
        database->path(), PrefsDatabase::Access::ReadWrite, PrefsDatabase::Locks::DoNotWait);
    // On failure the read-only database and the queue stay as they are for the next try.
    if (opened.status != PrefsDatabase::OpenStatus::Ok) {
        if (!opened.problem.empty()) {
            savingProblem_ = opened.problem;
        }
        return;
    }
    // The changes made meanwhile go to the file; keys this run did not touch keep what the
    // file holds now.
    PrefsDatabase& writable = *opened.database;
    std::string error;
    // The removal comes first, or it would wipe the queued values written after it.
    bool saved = !pendingDeleteAll_ || writable.removeAll(error);
    // Map order does not matter, as each key is queued once. After the first failure the rest is
    // skipped, but the queue is kept whole; replaying it later is harmless because puts overwrite
    // and removing an absent key succeeds.
    for (const auto& [key, value] : pending_) {
        saved = saved && (value ? writable.put(key, *value, error) : writable.remove(key, error));
    }
    if (!saved) {
        savingProblem_ = writable.lastProblem();
        return;
    }
    // Swapped only after everything is saved; from here `writable()` holds and changes go straight
    // to the file.
    database = std::move(opened.database);
    pending_.clear();
    pendingDeleteAll_ = false;
    savingProblem_.clear();
    Log::Info("Preferences: " + database->path().string() +
              " can be written again; the changes made meanwhile are saved");
}

void PreferenceStore::noteWriteSuccess() {
    savingProblem_.clear();
    // Logs only when a run of failures ends, not on every successful write.
    if (writesFailing) {
        writesFailing = false;
        Log::Info("Preferences: writing to " + database->path().string() + " works again");
    }
}

void PreferenceStore::noteWriteFailure(const std::string& action, const std::string& error) {
    // Updated on every failure, even when the log stays silent, because the cause can change
    // during a run of failures.
    savingProblem_ = database->lastProblem();
    // One line per run of failures: a full disk would otherwise log on every write.
    if (!writesFailing) {
        writesFailing = true;
        Log::Error("Preferences: could not " + action + " in " + database->path().string() + " (" +
                   error +
                   "); values stay in memory for this run; further failures are not logged "
                   "until a write succeeds");
    }
}

}  // namespace platform
