#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace platform {

class PrefsDatabase;

/// The three kinds of value a preference can hold; a key has exactly one at a time.
enum class PreferenceType { Int, Float, String };

/// A preference value; the alternative always matches its `PreferenceType`.
using PreferenceValue = std::variant<int, float, std::string>;

/// One stored preference, as listed for state dumps and tools.
struct PreferenceEntry {
    std::string key;        ///< the key, exactly as written
    PreferenceType type;    ///< which kind of value it holds
    PreferenceValue value;  ///< the value
};

/// The persistent key-value preference store. Every value lives in an in-memory map, so
/// reads never touch the disk; each write also goes to `prefs.sqlite3` as its own durable
/// transaction (WAL, synchronous=FULL) before the call returns. It never throws or crashes
/// on bad files: a corrupt database is moved aside and replaced, an unusable location or a
/// failing write is logged and the values stay readable in memory for this run.
/// Main thread only.
class PreferenceStore {
  public:
    /// Opens (or creates) `dir/prefs.sqlite3`. A file that exists but cannot be written
    /// (read-only, on a full disk, locked by another program) is loaded read-only: changes stay
    /// in memory, and each write tries the writable open again (at most once per
    /// `retryInterval`, without waiting for locks) and, once it works, saves them. Falls back
    /// to memory with one log line when even reading is impossible. Never returns null.
    static std::unique_ptr<PreferenceStore> open(
        const std::filesystem::path& dir,
        std::chrono::milliseconds retryInterval = std::chrono::seconds(2));
    /// A store that keeps its values in memory only (no data directory, tests).
    static std::unique_ptr<PreferenceStore> inMemory();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The int stored under `key`, or `defaultValue` when absent or of another type.
    int getInt(const std::string& key, int defaultValue) const;
    /// The float stored under `key`, or `defaultValue` when absent or of another type.
    float getFloat(const std::string& key, float defaultValue) const;
    /// The string stored under `key`, or `defaultValue` when absent or of another type.
    std::string getString(const std::string& key, const std::string& defaultValue) const;

    /// Stores an int under `key`, replacing any value of any type.
    void setInt(const std::string& key, int value);
    /// Stores a float under `key`, replacing any value of any type.
    void setFloat(const std::string& key, float value);
    /// Stores a string under `key`, replacing any value of any type.
    void setString(const std::string& key, const std::string& value);

    /// Whether `key` holds a value of any type.
    bool hasKey(const std::string& key) const;
    /// Removes `key` if present.
    void deleteKey(const std::string& key);
    /// Removes every key.
    void deleteAll();

    /// Every stored preference, sorted by key.
    std::vector<PreferenceEntry> entries() const;

    /// Whether writes go to a database file (false for memory-only stores, fallbacks and a
    /// file loaded read-only).
    bool isPersistent() const;
    /// Why progress is not being saved, in words for the player ("the save file is
    /// read-only"), or nothing while writes reach the file (and for a store that is meant to
    /// live in memory).
    std::optional<std::string> savingProblem() const;
    /// The database file, or an empty path for a memory-only store.
    const std::filesystem::path& filePath() const;

  private:
    explicit PreferenceStore(std::unique_ptr<PrefsDatabase> database);
    static std::unique_ptr<PreferenceStore> memoryFallback(std::string problem);

    void write(const std::string& key, PreferenceValue value);
    void retryWriting();
    void noteWriteSuccess();
    void noteWriteFailure(const std::string& action, const std::string& error);

    std::unique_ptr<PrefsDatabase> database;                  ///< null when memory-only
    std::unordered_map<std::string, PreferenceValue> values;  ///< every value, the read path
    bool writesFailing = false;  ///< a write failed and no write has succeeded since
    std::string savingProblem_;  ///< why progress is not saved; empty while it is
    /// Changes made while the file is read-only (a removed key maps to nothing), saved once
    /// the writable open works; `pendingDeleteAll_` says they follow a removal of every key.
    std::unordered_map<std::string, std::optional<PreferenceValue>> pending_;
    bool pendingDeleteAll_ = false;
    std::chrono::milliseconds retryInterval_{0};
    std::chrono::steady_clock::time_point nextRetry_{};
};

}  // namespace platform
