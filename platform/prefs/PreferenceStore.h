#pragma once

#include <filesystem>
#include <memory>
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
    /// Opens (or creates) `dir/prefs.sqlite3`; falls back to memory with one log line when
    /// that is impossible. Never returns null.
    static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& dir);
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

    /// Whether writes go to a database file (false for memory-only stores and fallbacks).
    bool isPersistent() const;
    /// The database file, or an empty path for a memory-only store.
    const std::filesystem::path& filePath() const;

  private:
    explicit PreferenceStore(std::unique_ptr<PrefsDatabase> database);

    void write(const std::string& key, PreferenceValue value);
    void noteWriteSuccess();
    void noteWriteFailure(const std::string& action, const std::string& error);

    std::unique_ptr<PrefsDatabase> database;                  ///< null when memory-only
    std::unordered_map<std::string, PreferenceValue> values;  ///< every value, the read path
    bool writesFailing = false;  ///< a write failed and no write has succeeded since
};

}  // namespace platform
