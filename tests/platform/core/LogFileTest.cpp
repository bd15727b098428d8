/*
 * Checks the log's file output and the crash handler. The log is shared by the whole process, so
 * the fixture clears it around each test and gives each its own temporary file. Tests write lines,
 * read the file back and compare text, and one crashes a child process to see what it leaves
 * behind.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <unistd.h>

#include "platform/core/CrashHandler.h"
#include "platform/core/Log.h"

using platform::Log;

namespace {

// Returns an empty string when the file cannot be opened, so a missing file shows up as a failed
// text check.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class LogFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // Kept lines are written out when a file is opened, so leftovers from an earlier test
        // would end up in this one's file.
        Log::clear();
        // Process id and test name keep runs side by side from sharing a file.
        path_ = std::filesystem::temp_directory_path() /
                ("kc-log-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log");
        std::filesystem::remove(path_);
    }
    void TearDown() override {
        Log::setFile("");
        std::filesystem::remove(path_);
        Log::clear();
    }
    std::filesystem::path path_;
};

TEST_F(LogFile, LinesWrittenBeforeTheFileOpensReachItAndEveryLineCarriesItsTime) {
    Log::Info("before the file");
    ASSERT_TRUE(Log::setFile(path_.string()));
    Log::Warning("after the file");
    Log::Error("and an error");
    // Read while the log still has the file open, so lines must reach it without a close.
    const std::string text = readAll(path_);
    const std::regex expected(R"(^\d\d:\d\d:\d\d\.\d\d\d before the file\n)"
                              R"(\d\d:\d\d:\d\d\.\d\d\d warning: after the file\n)"
                              R"(\d\d:\d\d:\d\d\.\d\d\d error: and an error\n$)");
    // Matches the whole text, so an extra line fails too.
    EXPECT_TRUE(std::regex_match(text, expected)) << text;
    // Kept lines stay as written: tests and state dumps read them without times.
    EXPECT_EQ(Log::lines().back().text, "and an error");
}

TEST_F(LogFile, AFileThatCannotOpenIsReportedAndNothingIsWritten) {
    // The folder does not exist, which makes the open fail.
    EXPECT_FALSE(Log::setFile((path_ / "no-such-folder" / "x.log").string()));
    EXPECT_TRUE(Log::contains("Cannot open log file"));
    EXPECT_EQ(Log::fileDescriptor(), -1);
}

// A wild write through a bad pointer, out of the optimiser's sight.
void crashByBadWrite() {
    // Being volatile, the value must be read at run time, so the compiler cannot reason about the
    // address.
    volatile std::uintptr_t address = 8;
    *reinterpret_cast<volatile int*>(address) = 1;
}

TEST_F(LogFile, ACrashWritesItsSignalAndBacktraceToTheLogAndStandardError) {
    ASSERT_TRUE(Log::setFile(path_.string()));
    // The statement runs in a child process, so the crash and the installed handler leave this one
    // alone. The pattern is matched against the child's standard error; the file is checked
    // afterwards from here.
    EXPECT_DEATH(
        {
            platform::installCrashHandler();
            Log::Info("about to crash");
            crashByBadWrite();
        },
        R"(Kestrel City crashed: signal 11 \(SIGSEGV\); backtrace:)");
    const std::string text = readAll(path_);
    const auto at = text.find("Kestrel City crashed: signal 11 (SIGSEGV); backtrace:\n");
    ASSERT_NE(at, std::string::npos) << text;
    // Searched from the crash line onwards, so only text in or after it counts as the backtrace.
    EXPECT_NE(text.find("test_platform_core", at), std::string::npos) << text.substr(at);
}

}  // namespace
