#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

/// The SQLite file behind a `PreferenceStore` (private to this folder): opening and
/// validating the file, loading every row, and one prepared statement per kind of write.
class PrefsDatabase {
  public:
    /// How an open attempt ended.
    enum class OpenStatus {
        Ok,           ///< open, validated and loaded
        Unusable,     ///< the file's content is not a valid preference database
        Unavailable,  ///< the file cannot be opened or locked; its content was not judged
    };

    /// Whether the file is opened to be written or only read.
    enum class Access {
        ReadWrite,  ///< to be written
        ReadOnly,   ///< only read, with the log and its locks
        Snapshot,   ///< only read, the main file alone; Unavailable while a "-wal" exists
    };
    /// Whether an open waits a while for a lock an outside tool holds, or fails at once.
    enum class Locks { Wait, DoNotWait };

    /// The outcome of `open`: the database when Ok, else a description of the failure.
    struct OpenResult {
        OpenStatus status = OpenStatus::Unavailable;
        std::unique_ptr<PrefsDatabase> database;                    ///< set when Ok
        std::vector<std::pair<std::string, PreferenceValue>> rows;  ///< the loaded values
        std::string error;    ///< why, when not Ok, for the log
        std::string problem;  ///< why, when Unavailable, in words for the player
    };

    /// Opens `file` with triggers and views switched off and its schema distrusted, checks it
    /// (header, quick_check, nothing in the schema but the table and its index, the table's
    /// shape) and loads every row; rows whose value does not fit their type are skipped with
    /// a log line each. To write, it creates the file if missing, switches it to WAL with
    /// synchronous=FULL and creates the table if missing; a file SQLite may only read is
    /// Unavailable then. Read-only, it changes nothing, and a file without the table is empty.
    static OpenResult open(const std::filesystem::path& file, Access access = Access::ReadWrite,
                           Locks locks = Locks::Wait);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    /// Inserts or replaces one row in its own transaction; false with `error` on failure.
    bool put(const std::string& key, const PreferenceValue& value, std::string& error);
    /// Deletes one row in its own transaction; false with `error` on failure.
    bool remove(const std::string& key, std::string& error);
    /// Deletes every row in one transaction; false with `error` on failure.
    bool removeAll(std::string& error);

    /// The database file.
    const std::filesystem::path& path() const { return file; }
    /// Whether the file was opened to be written.
    bool writable() const { return upsertStatement != nullptr; }
    /// Why the last failed write failed, in words for the player.
    const std::string& lastProblem() const { return lastProblem_; }

  private:
    explicit PrefsDatabase(std::filesystem::path file);

    bool run(sqlite3_stmt* statement, std::string& error);

    std::filesystem::path file;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
    std::string lastProblem_;
};

}  // namespace platform
