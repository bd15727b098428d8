#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/RunProcess.h"

namespace testing_support {

/// Runs the real binary headless with its data, state and cache kept in a temporary home.
class HeadlessRun : public ::testing::Test {
  protected:
    ProcessResult run(const std::vector<std::string>& args) {
        return runProcess(KC_BINARY, args, environment());
    }
    /// Starts the binary with `args` and leaves it running.
    std::unique_ptr<ChildProcess> start(const std::vector<std::string>& args) {
        return std::make_unique<ChildProcess>(KC_BINARY, args, environment());
    }
    /// The temporary home's XDG folders.
    std::map<std::string, std::string> environment() const {
        return {{"XDG_DATA_HOME", home.file("data")},
                {"XDG_STATE_HOME", home.file("state")},
                {"XDG_CACHE_HOME", home.file("cache")},
                {"XDG_CONFIG_HOME", home.file("config")},
                {"ASAN_OPTIONS", "detect_leaks=1"}};
    }
    /// Runs headless with `args` and returns the state dump written at the end.
    nlohmann::json dumpAfter(std::vector<std::string> args) {
        const std::string dump = home.file("dump.json");
        args.insert(args.end(), {"--headless", "--dump-state", dump});
        const auto result = run(args);
        EXPECT_EQ(result.status, 0) << result.err;
        return nlohmann::json::parse(readFile(dump));
    }

    /// Runs `sql` on the saved-data file in `dataDir`, as an outside tool would while the game
    /// is not running.
    static void writeSavedData(const std::string& dataDir, const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dataDir + "/prefs.sqlite3").c_str(), &db), SQLITE_OK);
        const int status = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(status, SQLITE_OK) << sql;
    }

    TempDir home;
};

}  // namespace testing_support
