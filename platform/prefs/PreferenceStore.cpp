/*
 * Keeps preferences in a map and mirrors changes to an optional database. Opening loads the rows
 * into the map once; after that the getters read only the map, while setters and deletes change
 * the map first and the database second. A null database pointer selects the memory-only mode, in
 * which the same code runs without the second step. A failed write does not undo the change to the
 * map, so map and file can differ afterwards.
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
constexpr const char* kInMemoryNote =
    "; preferences are kept in memory for this run and will not be saved";

// T must be one of the alternatives of `PreferenceValue` and has to match exactly: a stored int 3
// read as a float gives the default, not 3.0.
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

PreferenceStore::PreferenceStore(std::unique_ptr<PrefsDatabase> database)
    : database(std::move(database)) {}

// Defined here because deleting through the unique_ptr needs the complete `PrefsDatabase` type,
// which the header only declares.
PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
    // std::make_unique could not reach the private constructor.
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(nullptr));
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const fs::path& dir) {
    std::error_code ec;
    // With an error code argument a failure is reported instead of thrown; a directory that
    // already exists is no error.
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        const std::string why = ec ? ec.message() : "it is not a directory";
        Log::Error("Preferences: cannot use the data directory " + dir.string() + " (" + why + ")" +
                   kInMemoryNote);
        return inMemory();
    }

    const fs::path file = dir / kFileName;
    PrefsDatabase::OpenResult opened = PrefsDatabase::open(file);
    // Only a file whose content was judged bad is moved. An Unavailable status, such as one caused
    // by missing permissions, skips this block and leaves the file where it is.
    if (opened.status == PrefsDatabase::OpenStatus::Unusable) {
        std::string moveError;
        const std::optional<fs::path> aside =
            moveDatabaseAside(file, std::chrono::system_clock::now(), moveError);
        if (!aside) {
            Log::Error("Preferences: " + file.string() + " is not a usable preference database (" +
                       opened.error + ") and could not be moved aside (" + moveError + ")" +
                       kInMemoryNote);
            return inMemory();
        }
        Log::Error("Preferences: " + file.string() + " is not a usable preference database (" +
                   opened.error + "); moved it aside to " + aside->string() +
                   " and started a fresh one");
        // Tried once more now that the old file is out of the way; if this fails too, the check
        // below falls back to memory.
        opened = PrefsDatabase::open(file);
    }
    if (opened.status != PrefsDatabase::OpenStatus::Ok) {
        Log::Error("Preferences: cannot open " + file.string() + " (" + opened.error + ")" +
                   kInMemoryNote);
        return inMemory();
    }

    std::unique_ptr<PreferenceStore> store(new PreferenceStore(std::move(opened.database)));
    store->values.reserve(opened.rows.size());
    for (auto& [key, value] : opened.rows) {
        store->values.insert_or_assign(std::move(key), std::move(value));
    }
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
    // The database is asked to delete even when the map has no such key, because a row that was
    // skipped while loading exists only in the file.
    values.erase(key);
    if (database) {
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
    if (database) {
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
        // The cast relies on `PreferenceType` listing its kinds in the same order as the variant's
        // alternatives: index 1 is float and also `PreferenceType::Float`. Reordering one without
        // the other would mislabel entries.
        list.push_back({key, static_cast<PreferenceType>(value.index()), value});
    }
    // The map iterates in no defined order, so sorting is what makes two listings comparable.
    std::sort(list.begin(), list.end(),
              [](const PreferenceEntry& a, const PreferenceEntry& b) { return a.key < b.key; });
    return list;
}

bool PreferenceStore::isPersistent() const {
    return database != nullptr;
}

const fs::path& PreferenceStore::filePath() const {
    // Gives the returned reference something to refer to when there is no database.
    static const fs::path none;
    return database ? database->path() : none;
}

void PreferenceStore::write(const std::string& key, PreferenceValue value) {
    // The map is updated first so the value stays readable even when the disk refuses it.
    PreferenceValue& stored = values.insert_or_assign(key, std::move(value)).first->second;
    if (database) {
        std::string error;
        // Passes the map's copy, since the parameter has already been moved from.
        if (database->put(key, stored, error)) {
            noteWriteSuccess();
        } else {
            noteWriteFailure("save " + quotedKey(key), error);
        }
    }
}

// Ends a run of failures. Like `noteWriteFailure`, it reads the database path, so it may be called
// only when a database is present.
void PreferenceStore::noteWriteSuccess() {
    if (writesFailing) {
        writesFailing = false;
        Log::Info("Preferences: writing to " + database->path().string() + " works again");
    }
}

void PreferenceStore::noteWriteFailure(const std::string& action, const std::string& error) {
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
