/*
 * Checks how a run of the game begins and ends, seen from outside the process: exit status, log,
 * standard error and state dump. Runs expected to end by themselves go through run(), which hands
 * back a finished result. Runs to be interrupted go through start(), then waitForText() on a file
 * the child writes, then signal() and finish(). That order matters, since the wait shows the child
 * has got far enough for the signal to test what is meant.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/e2e/HeadlessRun.h"
#include "tests/e2e/RunProcess.h"

using testing_support::HeadlessRun;
using testing_support::readFile;

namespace {

// Waits until the file holds `text` (the child got that far); false after a minute.
bool waitForText(const std::string& path, const std::string& text) {
    // The steady clock keeps the limit at a minute even if the system time changes meanwhile. A
    // file not there yet reads as "", so polling may begin before the child has created it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (readFile(path).find(text) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Lists the .log files directly in `dir`, in no particular order. The error code makes a missing
// folder give an empty list instead of an exception.
std::vector<std::filesystem::path> runLogs(const std::string& dir) {
    std::vector<std::filesystem::path> logs;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() == ".log") {
            logs.push_back(entry.path());
        }
    }
    return logs;
}

TEST_F(HeadlessRun, TheRunLogStartsWithVersionCommandLineAndSdlAndTimesEveryLine) {
    const std::string log = home.file("run.log");
    ASSERT_EQ(run({"--headless", "--frames", "3", "--log", log, "--seed", "5"}).status, 0);
    const std::string text = readFile(log);
    std::istringstream lines(text);
    std::string first;
    std::string second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_TRUE(std::regex_search(first, std::regex(R"(Kestrel City 0\.\d+\.\d+ \(commit \S+\))")))
        << first;
    EXPECT_NE(second.find("Command line: kestrel-city --headless --frames 3 --log"),
              std::string::npos)
        << second;
    EXPECT_NE(text.find("SDL 2."), std::string::npos);
    EXPECT_NE(text.find("Headless: no window, no sound device"), std::string::npos);
    // A second stream, because the first has already used up two lines and the time rule covers
    // those as well.
    std::istringstream all(text);
    // Matches a line such as "12:34:56.789 Text": a time to the millisecond, one space, then a
    // visible character, so a blank line fails.
    const std::regex timed(R"(^\d\d:\d\d:\d\d\.\d\d\d \S)");
    for (std::string line; std::getline(all, line);) {
        EXPECT_TRUE(std::regex_search(line, timed)) << line;
    }
}

TEST_F(HeadlessRun, RunsRefusedAtTheDoorLeaveNoLogToPushOutRealOnes) {
    const std::string logDir = home.file("state") + "/kestrel-city";
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(run({"--headless", "--frames", "1"}).status, 0);
    }
    const std::string badScript = home.write("bad.txt", "0 jump\n");
    ASSERT_EQ(run({"--headless", "--input-script", badScript}).status, 2);
    ASSERT_EQ(run({"--headless", "--scene", "Nowhere"}).status, 2);
    ASSERT_EQ(run({"--bogus"}).status, 2);
    EXPECT_EQ(runLogs(logDir).size(), 5u);
    // An empty log left by an older run is cleared away rather than kept as one of five.
    std::ofstream(logDir + "/run-00000000-000000.000-1.log");
    // One more accepted run gives the game its chance to clear the empty file, which would show up
    // below with size 0 if it had stayed.
    ASSERT_EQ(run({"--headless", "--frames", "1"}).status, 0);
    for (const auto& path : runLogs(logDir)) {
        EXPECT_GT(std::filesystem::file_size(path), 0u) << path;
    }
}

TEST_F(HeadlessRun, ADataDirThatCannotHoldTheSavesIsABadCommandLine) {
    // A folder cannot be made beneath a plain file, so this path fails whatever rights the test
    // runs with.
    const std::string blocker = home.write("plain-file", "not a folder");
    const auto result = run({"--headless", "--frames", "1", "--data-dir", blocker + "/saves"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("--data-dir " + blocker + "/saves cannot hold the saved data"),
              std::string::npos)
        << result.err;
}

TEST_F(HeadlessRun, StopSignalsEndAHeadlessRunCleanlyWithItsStateDump) {
    for (const int signal : {SIGTERM, SIGINT}) {
        // The signal number in each name keeps the two passes apart: with one shared `running`
        // file, the second wait would find the first pass's dump and return at once.
        const std::string log = home.file("stop-" + std::to_string(signal) + ".log");
        const std::string dump = home.file("stop-" + std::to_string(signal) + ".json");
        // The signal goes once frames are running: the script's dump at 0.1 s says so (a
        // signal during the first scene's build also stops cleanly, but before any frame).
        const std::string running = home.file("running-" + std::to_string(signal) + ".json");
        const std::string script = home.file("stop-" + std::to_string(signal) + ".txt");
        std::ofstream(script) << "0.1 dump " << running << "\n";
        auto child =
            start({"--headless", "--log", log, "--dump-state", dump, "--input-script", script});
        ASSERT_TRUE(waitForText(running, "\"frame\"")) << readFile(log);
        child->signal(signal);
        const auto result = child->finish();
        // Status 0 means the child caught the signal and exited by itself; being killed by it
        // would give -1.
        EXPECT_EQ(result.status, 0) << signal << result.err;
        EXPECT_NE(
            readFile(log).find(signal == SIGTERM ? "Stopping on SIGTERM" : "Stopping on SIGINT"),
            std::string::npos);
        // The signal may land before the first frame; the dump is written all the same.
        const auto state = nlohmann::json::parse(readFile(dump));
        EXPECT_TRUE(state.contains("frame")) << state.dump();
        EXPECT_FALSE(state["scene"].get<std::string>().empty());
    }
}

TEST_F(HeadlessRun, AFatalSignalLeavesABacktraceInTheLogAndOnStandardError) {
    const std::string log = home.file("crash.log");
    auto child = start({"--headless", "--log", log});
    ASSERT_TRUE(waitForText(log, "starting in scene")) << readFile(log);
    child->signal(SIGSEGV);
    const auto result = child->finish();
    // The process must still die of the signal after its report: a handler that ended in a plain
    // exit would leave 0 here.
    EXPECT_EQ(result.signal, SIGSEGV);
    const std::string text = readFile(log);
    // The position is kept because the command line logged near the top also contains
    // "kestrel-city"; the next check must find it after the crash line.
    const auto at = text.find("Kestrel City crashed: signal 11 (SIGSEGV); backtrace:\n");
    ASSERT_NE(at, std::string::npos) << text;
    // At least one frame of the game itself follows, named by the binary.
    EXPECT_NE(text.find("kestrel-city", at), std::string::npos) << text.substr(at);
    EXPECT_NE(result.err.find("Kestrel City crashed: signal 11 (SIGSEGV)"), std::string::npos)
        << result.err;
}

}  // namespace
