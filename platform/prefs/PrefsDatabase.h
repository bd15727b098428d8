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

    /// The outcome of `open`: the database when Ok, else a description of the failure.
    struct OpenResult {
        OpenStatus status = OpenStatus::Unavailable;
        std::unique_ptr<PrefsDatabase> database;                    ///< set when Ok
        std::vector<std::pair<std::string, PreferenceValue>> rows;  ///< the loaded values
        std::string error;                                          ///< why, when not Ok
    };

    /// Opens or creates `file`, checks it (quick_check, table shape), switches it to WAL with
    /// synchronous=FULL, creates the table if missing and loads every row. Rows whose value
    /// does not fit their type are skipped with a log line each.
    static OpenResult open(const std::filesystem::path& file);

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

  private:
    explicit PrefsDatabase(std::filesystem::path file);

    bool run(sqlite3_stmt* statement, std::string& error);

    std::filesystem::path file;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
};

}  // namespace platform
