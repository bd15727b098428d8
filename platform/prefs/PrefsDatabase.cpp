#include "platform/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/prefs/LogText.h"
#include "platform/prefs/PrefsFiles.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The one table of the file; outside tools rely on this exact shape.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int', "
    "'float', 'string')), value NOT NULL);";

// The column order matters: the loading loop and `decodeValue` read key, type and value as columns
// 0, 1 and 2.
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
// `excluded` is the row the insert tried to add, so an existing key gets its type and value
// replaced together in one statement.
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// How long a write waits for a lock held by an outside tool before it counts as failed.
constexpr int kBusyTimeoutMs = 1000;

// One expected column of the table, as PRAGMA table_info reports it.
struct ExpectedColumn {
    const char* name;
    const char* declaredType;
    bool notNull;
    // Counted from 1; 0 means that the column is not part of the primary key.
    int primaryKeyPosition;
};

// `key` is expected without NOT NULL because SQLite does not imply it for a TEXT primary key,
// which is why loading has to cope with NULL keys. `value` has no declared type, so SQLite keeps
// ints, floats and texts as they were bound instead of converting them.
constexpr ExpectedColumn kColumns[] = {
    {"key", "TEXT", false, 1},
    {"type", "TEXT", true, 0},
    {"value", "", true, 0},
};

// Finalizes a statement on each way out of a scope, including the many early returns in `open`.
struct StatementCloser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// The connection gives the more specific message; without one, only the general text for the code
// is available.
std::string describe(sqlite3* db, int code) {
    const char* text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return forLogLine(text) + " (SQLite code " + std::to_string(code) + ")";
}

PrefsDatabase::OpenStatus classify(int code) {
    const int primary = code & 0xFF;
    // Only these say something about the file's content; every other code (permissions,
    // locks, I/O, memory) is about access and must not get a healthy file moved aside.
    // SQLITE_ERROR is what SQLite gives for a schema it cannot read ("unsupported file
    // format") and never for a failure of access.
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR) {
        return PrefsDatabase::OpenStatus::Unusable;
    }
    return PrefsDatabase::OpenStatus::Unavailable;
}

// Header fields that SQLite accepts without an error but that keep the file from serving:
// a write version above 2 opens the file read-only for good.
std::optional<std::string> headerFault(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 100> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return std::nullopt;  // short or unreadable: SQLite judges it
    }
    static constexpr char kMagic[] = "SQLite format 3";
    if (std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) {
        return std::nullopt;
    }
    if (header[18] > 2) {
        return "its header asks for file format version " + std::to_string(header[18]) +
               " to write, which this game cannot write";
    }
    return std::nullopt;
}

// Switches off what a file could make SQLite run beside the game's own statements: triggers
// and views stored in it, functions with side effects in its schema, and writes that damage
// the file's structure.
void distrustSchema(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
}

// Whether a schema entry belongs to the file: the table, the index of its primary key, and
// SQLite's own tables (statistics an outside tool's ANALYZE may add).
bool expectedSchemaEntry(const std::string& type, const std::string& name) {
    if (type == "table") {
        return name == "prefs" || name.starts_with("sqlite_");
    }
    return type == "index" && name == "sqlite_autoindex_prefs_1";
}

// Returns the raw bytes of a blob and the text form of other values; NULL and an empty blob give
// an empty string. The length comes from SQLite, so zero bytes inside the value are kept. It is
// asked for after the text, because fetching the text may convert the value and change its size.
std::string columnText(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) == SQLITE_BLOB) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return bytes == nullptr ? std::string()
                                : std::string(bytes, sqlite3_column_bytes(statement, column));
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr ? std::string()
                           : std::string(text, sqlite3_column_bytes(statement, column));
}

// Text that SQLite's integer affinity turns into an integer ('1234', ' 42 ', '7.0'), as an
// outside tool writing the value as text meant it.
bool integerFromText(sqlite3_stmt* row, sqlite3_int64& number) {
    sqlite3_value* value = sqlite3_value_dup(sqlite3_column_value(row, 2));
    if (value == nullptr) {
        return false;
    }
    bool whole = false;
    const int numeric = sqlite3_value_numeric_type(value);
    if (numeric == SQLITE_INTEGER) {
        number = sqlite3_value_int64(value);
        whole = true;
    } else if (numeric == SQLITE_FLOAT) {
        const double real = sqlite3_value_double(value);
        whole = std::trunc(real) == real && std::fabs(real) <= 9.0e15;
        number = whole ? static_cast<sqlite3_int64>(real) : 0;
    }
    sqlite3_value_free(value);
    return whole;
}

// Reads one row's value as its declared type; false with `why` when it does not fit.
bool decodeValue(sqlite3_stmt* row, const std::string& type, PreferenceValue& value,
                 std::string& why) {
    const int storage = sqlite3_column_type(row, 2);
    if (type == "int") {
        sqlite3_int64 number = 0;
        if (storage == SQLITE_INTEGER) {
            number = sqlite3_column_int64(row, 2);
        } else if (storage != SQLITE_TEXT || !integerFromText(row, number)) {
            why = "an int whose value is not an integer";
            return false;
        }
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            why = "an int outside the 32-bit range";
            return false;
        }
        value = static_cast<int>(number);
        return true;
    }
    if (type == "float") {
        if (storage != SQLITE_INTEGER && storage != SQLITE_FLOAT) {
            why = "a float whose value is not a number";
            return false;
        }
        value = static_cast<float>(sqlite3_column_double(row, 2));
        return true;
    }
    if (type == "string") {
        if (storage == SQLITE_NULL) {
            why = "a string whose value is NULL";
            return false;
        }
        value = columnText(row, 2);
        return true;
    }
    why = "an unknown type " + quotedKey(type);
    return false;
}

// `file` as the path of a URI: every byte but unreserved ones and '/' percent-encoded.
std::string uriPath(const fs::path& file) {
    const std::string path = fs::absolute(file).string();
    std::string out;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            out += escaped;
        }
    }
    return out;
}

// Loads every row; a row an outside tool wrote with a value that does not fit its type is
// skipped with a log line, so reads of that key give their default. False with `code` set
// when reading fails.
bool loadRows(sqlite3* db, const fs::path& file,
              std::vector<std::pair<std::string, PreferenceValue>>& rows, int& code) {
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v2(db, kSelectAll, -1, &raw, nullptr);
    const Statement all(raw);
    if (code != SQLITE_OK) {
        return false;
    }
    while ((code = sqlite3_step(all.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(all.get(), 0) == SQLITE_NULL) {
            Log::Warning("Preferences: ignoring a row without a key in " + file.string());
            continue;
        }
        std::string key = columnText(all.get(), 0);
        PreferenceValue value;
        std::string why;
        if (!decodeValue(all.get(), columnText(all.get(), 1), value, why)) {
            Log::Warning("Preferences: ignoring the stored value of " + quotedKey(key) + " in " +
                         file.string() + ": it is " + why);
            continue;
        }
        rows.emplace_back(std::move(key), std::move(value));
    }
    if (code != SQLITE_DONE) {
        rows.clear();
        return false;
    }
    return true;
}

// Why saving fails, in words for the player.
std::string problemFor(int code) {
    switch (code & 0xFF) {
        case SQLITE_READONLY:
            return "the save file is read-only";
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program is using the save file";
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "the save file cannot be opened";
        default:
            return "the save file cannot be written";
    }
}

}  // namespace

PrefsDatabase::PrefsDatabase(fs::path file) : file(std::move(file)) {}

// Statements go before the connection they belong to. These calls ignore null, so an object given
// up halfway through `open` is destroyed the same way.
PrefsDatabase::~PrefsDatabase() {
    sqlite3_finalize(upsertStatement);
    sqlite3_finalize(deleteStatement);
    sqlite3_finalize(deleteAllStatement);
    sqlite3_close_v2(db);
}

PrefsDatabase::OpenResult PrefsDatabase::open(const fs::path& file, Access access, Locks locks) {
    OpenResult result;
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(file));
    std::error_code ec;
    const bool existed = fs::exists(fs::symlink_status(file, ec));
    const bool writing = access == Access::ReadWrite;

    // Each step returns a SQLite code; the first failure decides the outcome.
    const auto failed = [&](int code) {
        result.status = classify(code);
        result.error = describe(database->db, code);
        result.problem = problemFor(code);
        return std::move(result);
    };
    const auto unusable = [&](std::string why) {
        result.status = OpenStatus::Unusable;
        result.error = std::move(why);
        return std::move(result);
    };

    if (existed) {
        if (auto fault = headerFault(file)) {
            return unusable(std::move(*fault));
        }
    }
    int code = SQLITE_OK;
    if (access == Access::Snapshot) {
        // Without its log the main file is the whole database, and reading it needs no lock
        // and no shared-memory index, which a folder that may not be written cannot hold.
        if (fs::exists(fs::symlink_status(file.string() + "-wal", ec))) {
            return failed(SQLITE_CANTOPEN);
        }
        code = sqlite3_open_v2(("file:" + uriPath(file) + "?immutable=1").c_str(), &database->db,
                               SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    } else {
        const int flags =
            writing ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
        code = sqlite3_open_v2(file.c_str(), &database->db, flags, nullptr);
    }
    if (code != SQLITE_OK) {
        return failed(code);
    }
    sqlite3* db = database->db;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, locks == Locks::Wait ? kBusyTimeoutMs : 0);
    distrustSchema(db);
    if (writing && sqlite3_db_readonly(db, "main") == 1) {
        // SQLite falls back to reading when the file may not be written.
        result.status = OpenStatus::Unavailable;
        result.error = "the file may only be read";
        result.problem = problemFor(SQLITE_READONLY);
        return result;
    }
    // Until the file is judged sound, closing must not checkpoint its write-ahead log into
    // it or delete the log: a rejected file is moved aside exactly as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    const auto prepare = [&](const char* sql, Statement& out) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
        out.reset(raw);
        return rc;
    };

    // Integrity: a file that is not a database fails here with SQLITE_NOTADB.
    {
        Statement check;
        if ((code = prepare("PRAGMA quick_check", check)) != SQLITE_OK) {
            return failed(code);
        }
        code = sqlite3_step(check.get());
        if (code != SQLITE_ROW) {
            return failed(code);
        }
        const std::string verdict = columnText(check.get(), 0);
        if (verdict != "ok") {
            return unusable("integrity check failed: " + forLogLine(verdict));
        }
    }

    // Nothing but the table and its index: a trigger or a view could act on every write.
    {
        Statement entries;
        if ((code = prepare("SELECT type, name FROM sqlite_master", entries)) != SQLITE_OK) {
            return failed(code);
        }
        while ((code = sqlite3_step(entries.get())) == SQLITE_ROW) {
            const std::string type = columnText(entries.get(), 0);
            const std::string name = columnText(entries.get(), 1);
            if (!expectedSchemaEntry(type, name)) {
                return unusable("it holds a " + forLogLine(type) + " " + quotedKey(name) +
                                " beside the preference table");
            }
        }
        if (code != SQLITE_DONE) {
            return failed(code);
        }
    }

    // Shape: the table is either missing (created below) or exactly ours.
    bool tableExists = false;
    {
        Statement kind;
        if ((code = prepare("SELECT type FROM sqlite_master WHERE name = 'prefs'", kind)) !=
            SQLITE_OK) {
            return failed(code);
        }
        code = sqlite3_step(kind.get());
        if (code == SQLITE_ROW) {
            const std::string type = columnText(kind.get(), 0);
            if (type != "table") {
                return unusable("'prefs' is a " + forLogLine(type) + ", not a table");
            }
            tableExists = true;
        } else if (code != SQLITE_DONE) {
            return failed(code);
        }
    }
    if (tableExists) {
        Statement info;
        if ((code = prepare("PRAGMA table_info(prefs)", info)) != SQLITE_OK) {
            return failed(code);
        }
        std::size_t index = 0;
        while ((code = sqlite3_step(info.get())) == SQLITE_ROW) {
            if (index >= std::size(kColumns)) {
                return unusable("table 'prefs' has more than 3 columns");
            }
            const ExpectedColumn& want = kColumns[index++];
            const std::string name = columnText(info.get(), 1);
            const std::string type = columnText(info.get(), 2);
            const bool notNull = sqlite3_column_int(info.get(), 3) != 0;
            const int pk = sqlite3_column_int(info.get(), 5);
            if (sqlite3_stricmp(name.c_str(), want.name) != 0 ||
                sqlite3_stricmp(type.c_str(), want.declaredType) != 0 || notNull != want.notNull ||
                pk != want.primaryKeyPosition) {
                return unusable("table 'prefs' has an unexpected column " + quotedKey(name));
            }
        }
        if (code != SQLITE_DONE) {
            return failed(code);
        }
        if (index != std::size(kColumns)) {
            return unusable("table 'prefs' has fewer than 3 columns");
        }
    }

    if (!writing) {
        // Read-only: load what is there; a missing table is an empty store.
        if (tableExists && !loadRows(db, file, result.rows, code)) {
            return failed(code);
        }
        result.status = OpenStatus::Ok;
        result.database = std::move(database);
        return result;
    }

    // Durability: each autocommit write is synced to the log before it returns.
    {
        Statement mode;
        if ((code = prepare("PRAGMA journal_mode = WAL", mode)) != SQLITE_OK) {
            return failed(code);
        }
        code = sqlite3_step(mode.get());
        if (code != SQLITE_ROW) {
            return failed(code);
        }
        const std::string journal = columnText(mode.get(), 0);
        if (journal != "wal") {
            Log::Warning("Preferences: " + file.string() +
                         " cannot use write-ahead logging (journal mode is '" + journal +
                         "'); writes stay durable but are slower");
        }
    }
    if ((code = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr)) !=
        SQLITE_OK) {
        return failed(code);
    }
    if (!tableExists) {
        if ((code = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) {
            return failed(code);
        }
    }
    if (!existed) {
        // SQLite syncs the directory for its log, not for a newly created main file.
        syncDirectory(file.parent_path());
    }

    Statement upsert;
    Statement remove;
    Statement removeAll;
    if ((code = prepare(kUpsert, upsert)) != SQLITE_OK ||
        (code = prepare(kDelete, remove)) != SQLITE_OK ||
        (code = prepare(kDeleteAll, removeAll)) != SQLITE_OK) {
        return failed(code);
    }

    if (!loadRows(db, file, result.rows, code)) {
        return failed(code);
    }

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    database->upsertStatement = upsert.release();
    database->deleteStatement = remove.release();
    database->deleteAllStatement = removeAll.release();
    result.status = OpenStatus::Ok;
    result.database = std::move(database);
    return result;
}

bool PrefsDatabase::run(sqlite3_stmt* statement, std::string& error) {
    const int code = sqlite3_step(statement);
    const bool ok = code == SQLITE_DONE;
    if (!ok) {
        error = describe(db, code);
        lastProblem_ = problemFor(code);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

bool PrefsDatabase::put(const std::string& key, const PreferenceValue& value, std::string& error) {
    // SQLite takes these lengths as int, so a longer text would not survive the casts below.
    // Checking before the first bind means that an early return leaves no parameter set.
    if (key.size() > INT_MAX || (std::holds_alternative<std::string>(value) &&
                                 std::get<std::string>(value).size() > INT_MAX)) {
        error = "key or value too long";
        return false;
    }
    // Bound with SQLITE_STATIC: the texts outlive the statement's step, and `run` clears the
    // bindings before returning.
    sqlite3_bind_text(upsertStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // The cases follow the order of alternatives in `PreferenceValue`. The type names bound here
    // must match both the CHECK in `kCreateTable` and the comparisons in `decodeValue`, or rows
    // would be refused on writing or skipped on loading.
    switch (value.index()) {
        case 0:
            sqlite3_bind_text(upsertStatement, 2, "int", -1, SQLITE_STATIC);
            sqlite3_bind_int(upsertStatement, 3, std::get<int>(value));
            break;
        case 1:
            sqlite3_bind_text(upsertStatement, 2, "float", -1, SQLITE_STATIC);
            // A float widens to double without loss, so the narrowing cast in `decodeValue` gives
            // back the same number.
            sqlite3_bind_double(upsertStatement, 3, std::get<float>(value));
            break;
        default: {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(upsertStatement, 2, "string", -1, SQLITE_STATIC);
            sqlite3_bind_text(upsertStatement, 3, text.data(), static_cast<int>(text.size()),
                              SQLITE_STATIC);
            break;
        }
    }
    return run(upsertStatement, error);
}

bool PrefsDatabase::remove(const std::string& key, std::string& error) {
    if (key.size() > INT_MAX) {
        error = "key too long";
        return false;
    }
    sqlite3_bind_text(deleteStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // An absent key matches no row but still ends in SQLITE_DONE, so deleting it counts as a
    // success.
    return run(deleteStatement, error);
}

bool PrefsDatabase::removeAll(std::string& error) {
    return run(deleteAllStatement, error);
}

}  // namespace platform
