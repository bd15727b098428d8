/*
 * Launches the real game binary with chosen arguments and judges it from outside, by exit status,
 * printed text, log files and the JSON state dump. Each test gets its own temporary home from the
 * fixture, while the runs inside one test share it, so saved data and logs carry over from one run
 * to the next. Tests that read state go through `dumpAfter`, which adds `--headless` and expects
 * status 0; tests of refused input call `run` and look at the error text. The expected times rest
 * on a default step of 1/60 s per frame.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "tests/e2e/HeadlessRun.h"
#include "tests/e2e/RunProcess.h"

using nlohmann::json;
using testing_support::readFile;
using testing_support::TempDir;

namespace {

using testing_support::HeadlessRun;

TEST_F(HeadlessRun, BadCommandLinesExitWithStatusTwoAndPointAtTheHelp) {
    // The rows cover an unknown long and short option, a missing value, values out of range, two
    // run lengths given together though each is valid alone, and a well-formed option naming a
    // scene that does not exist.
    const std::vector<std::vector<std::string>> cases = {{"--bogus"},
                                                         {"--frames"},
                                                         {"--frames", "-3"},
                                                         {"--dt", "0"},
                                                         {"--frames", "5", "--seconds", "1"},
                                                         {"--headless", "--scene", "NoSuchScene"},
                                                         {"-x"}};
    for (const auto& args : cases) {
        const auto result = run(args);
        EXPECT_EQ(result.status, 2) << args[0];
        EXPECT_NE(result.err.find("Try 'kestrel-city --help'"), std::string::npos) << result.err;
        // One line of reason and one of advice, not the whole usage.
        EXPECT_EQ(result.err.find("usage:"), std::string::npos) << result.err;
    }
}

TEST_F(HeadlessRun, VersionAndHelpPrintAndExitCleanlyInLongAndShortForm) {
    for (const char* flag : {"--version", "-V"}) {
        const auto version = run({flag});
        EXPECT_EQ(version.status, 0) << flag;
        // Matching stops after `0.`, so later numbers may change freely, but a move to major
        // version 1 needs this text updated.
        EXPECT_NE(version.out.find("kestrel-city 0."), std::string::npos) << version.out;
        EXPECT_NE(version.out.find("(commit "), std::string::npos) << version.out;
    }
    for (const char* flag : {"--help", "-h"}) {
        const auto help = run({flag});
        EXPECT_EQ(help.status, 0) << flag;
        EXPECT_NE(help.out.find("--input-script FILE"), std::string::npos) << flag;
        EXPECT_NE(help.out.find("--fullscreen"), std::string::npos) << flag;
    }
}

TEST_F(HeadlessRun, AMalformedScriptStopsBeforeTheFirstFrameNamingTheLine) {
    const std::string script =
        home.write("bad.txt", "# walk forward\n0 hold W 1\n\n+0.5 presss Space\n");
    const auto result = run({"--headless", "--frames", "10", "--input-script", script});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(script + ":4: "), std::string::npos) << result.err;
}

TEST_F(HeadlessRun, DumpHoldsTheSceneClockSharedRecordAndSavedDefaults) {
    const json dump = dumpAfter({"--frames", "60", "--seed", "7"});
    EXPECT_EQ(dump["scene"], "Startup");
    EXPECT_EQ(dump["buildIndex"], 0);
    EXPECT_EQ(dump["frame"], 60);
    EXPECT_NEAR(dump["time"].get<double>(), 1.0, 1e-9);
    EXPECT_EQ(dump["seed"], 7);
    EXPECT_EQ(dump["GlobalConstant"]["watchVideo"], 1);
    EXPECT_EQ(dump["GlobalConstant"]["firtFireTime"], 0.8);
    // The exact size guards the whole shared record: adding or removing a dumped field means
    // changing this count too.
    EXPECT_EQ(dump["GlobalConstant"].size(), 39u);
    EXPECT_EQ(dump["saved"]["Guns"], -1);
    EXPECT_EQ(dump["saved"]["coins"], 0);
    // A list that was never saved shows as null in its stored form, yet its decoded form is an
    // empty array, so readers can iterate over it without a null check.
    EXPECT_TRUE(dump["saved"]["PurchasedItem"].is_null());
    EXPECT_EQ(dump["saved"]["PurchasedItem.decoded"], json::array());
    EXPECT_TRUE(dump["player"].is_null());
    EXPECT_TRUE(dump["tagged"].contains("GunShopingPoint"));
    EXPECT_GE(dump["log"]["lines"].get<int>(), 1);
}

TEST_F(HeadlessRun, DumpShowsValuesAnOutsideToolWroteIntoTheSavedDataFile) {
    const std::string dataDir = home.file("saved");
    // First run creates the file; then a tool writes into it while the game is not running.
    ASSERT_EQ(run({"--headless", "--frames", "1", "--data-dir", dataDir}).status, 0);
    // These statements create no table, so they depend on the run above having made the file and
    // its schema.
    writeSavedData(dataDir,
                   "INSERT INTO prefs VALUES ('coins', 'int', 250);"
                   "INSERT INTO prefs VALUES ('PurchasedItem', 'string', 'AQIAAAAAAAAA');"
                   "INSERT INTO prefs VALUES ('rated', 'string', 'yes');");

    const json dump = dumpAfter({"--frames", "1", "--data-dir", dataDir});
    EXPECT_EQ(dump["saved"]["coins"], 250);
    EXPECT_EQ(dump["saved"]["PurchasedItem"], "AQIAAAAAAAAA");
    EXPECT_EQ(dump["saved"]["PurchasedItem.decoded"], json({2, 0}));
    EXPECT_EQ(dump["saved"]["rated"], "yes");
}

TEST_F(HeadlessRun, ScriptDumpTimescaleAndQuitActOnTheirFrames) {
    const std::string mid = home.file("mid.json");
    const std::string script = home.write("s.txt", "0.5 dump " + mid +
                                                       "\n"
                                                       "0.5 timescale 0\n"
                                                       "1.0 message Nobody Ping\n"
                                                       "1.5 quit\n");
    // The frame limit is only a backstop: if `quit` were ignored, the run would end at frame
    // 100000 and the frame check would fail.
    const json dump = dumpAfter({"--input-script", script, "--frames", "100000"});
    EXPECT_EQ(dump["frame"], 91);  // the quit lands on the frame starting at 1.5 s
    EXPECT_EQ(dump["timeScale"], 0.0);
    // Script times follow the unscaled clock. With the scale at 0 from 0.5 s, game time stays at
    // 31/60 s, yet the commands due at 1.0 s and 1.5 s still run, and the unscaled clock reaches
    // 91/60 s.
    EXPECT_NEAR(dump["unscaledTime"].get<double>(), 91.0 / 60.0, 1e-9);
    // The frame that sets the scale has already advanced the clock by its own time.
    EXPECT_NEAR(dump["time"].get<double>(), 31.0 / 60.0, 1e-9);
    const json midDump = json::parse(readFile(mid));
    EXPECT_EQ(midDump["frame"], 31);
    bool loggedMissingReceiver = false;
    for (const auto& line : dump["log"]["last"]) {
        loggedMissingReceiver =
            loggedMissingReceiver ||
            line.get<std::string>().find("no active object named Nobody") != std::string::npos;
    }
    EXPECT_TRUE(loggedMissingReceiver);
}

TEST_F(HeadlessRun, KeepsTheLogsOfTheLastFiveRuns) {
    // Seven runs exceed the limit by two, so old logs must be removed more than once. All of them
    // write to the same state folder because the home lasts for the whole test.
    for (int i = 0; i < 7; ++i) {
        ASSERT_EQ(run({"--headless", "--frames", "1"}).status, 0);
    }
    int logs = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(home.file("state") + "/kestrel-city")) {
        logs += entry.path().extension() == ".log";
    }
    EXPECT_EQ(logs, 5);
}

}  // namespace
