// Scripts and command lines that a careless or hostile hand wrote: values out of range, time
// scales that would never end a frame, control characters meant for the terminal.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/HeadlessRun.h"

using nlohmann::json;
using testing_support::readFile;

namespace {

using testing_support::HeadlessRun;

// Newline is allowed because messages end with it; tab and the other bytes below 0x20 count, as
// does 0x7F. The cast matters where `char` is signed: bytes from 0x80 up would be negative and
// pass for control characters. Such bytes are not reported, so a control character encoded in
// UTF-8 needs its own check on the escaped text.
bool hasRawControlCharacter(const std::string& text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n') || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

TEST_F(HeadlessRun, ASetValueTheFieldCannotHoldIsAMalformedLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    // The integer rows lie above the 32-bit range and exactly one below it; 1e39 exceeds the
    // largest float, about 3.4e38. Each message starts with `:2:` because a valid line is written
    // before the bad one.
    const Case cases[] = {
        {"1 set ammoCount 3e9",
         ":2: set ammoCount: 3e+09 is out of range for this integer field (-2147483648 to "
         "2147483647)"},
        {"1 set ammoCount -2147483649", ":2: set ammoCount: -2147483649 is out of range"},
        {"1 set playerHealth 1e39", ":2: set playerHealth: 1e+39 is out of range"},
    };
    for (const Case& c : cases) {
        const std::string script =
            home.write("set.txt", std::string("0 press W\n") + c.line + "\n");
        // Five frames last about 0.08 s, so the command due at 1 s would never run; status 2
        // therefore shows that the value is checked when the script is read.
        const auto result = run({"--headless", "--frames", "5", "--input-script", script});
        EXPECT_EQ(result.status, 2) << c.line;
        EXPECT_NE(result.err.find(script + c.message), std::string::npos) << result.err;
    }
    // The fraction is above the integer maximum but truncates to 2147483647, which fits, so a
    // range check must not reject it by comparing the untruncated value with that maximum.
    const std::string fits = home.write("fits.txt", "0 set ammoCount 2147483647.9\n");
    EXPECT_EQ(run({"--headless", "--frames", "2", "--input-script", fits}).status, 0);
}

TEST_F(HeadlessRun, AHugeTimeScaleRunsABoundedNumberOfStepsPerFrame) {
    const std::string script = home.write("fast.txt", "0 timescale 1e6\n");
    const json fast = dumpAfter({"--input-script", script, "--frames", "30"});
    // The accepted scale is kept as written and only the time added per frame is limited. Without
    // the cap, one frame would add 1e6/60, about 16667 s; with it, 30 frames add at most 10 s.
    EXPECT_EQ(fast["timeScale"], 1e6);
    // Each frame adds at most the one-third-second cap of game time.
    EXPECT_LE(fast["time"].get<double>(), 30.0 / 3.0 + 1e-6);

    const std::string beyond = home.write("beyond.txt", "0 timescale 1e300\n");
    const json refused = dumpAfter({"--input-script", beyond, "--frames", "30"});
    // A refused scale does not end the run: the scale stays at 1, the refusal goes to the log, and
    // `dumpAfter` still expects status 0.
    EXPECT_EQ(refused["timeScale"], 1.0);
    EXPECT_NE(refused["log"]["last"].dump().find("timescale 1e+300 refused"), std::string::npos);
}

TEST_F(HeadlessRun, ControlCharactersFromScriptsAndArgumentsReachTheTerminalEscaped) {
    const std::string script = home.write("esc.txt", "1 press \x1b[2J\x1b]0;owned\x07\n");
    const auto badScript = run({"--headless", "--input-script", script});
    EXPECT_EQ(badScript.status, 2);
    EXPECT_NE(badScript.err.find("unknown key \"\\x1B[2J\\x1B]0;owned\\x07\""), std::string::npos)
        << badScript.err;
    EXPECT_FALSE(hasRawControlCharacter(badScript.err));

    const auto badScene = run({"--headless", "--scene", "\x1b[31mred\xc2\x9b"});
    EXPECT_EQ(badScene.status, 2);
    EXPECT_NE(badScene.err.find("\\x1B[31mred\\u009B"), std::string::npos) << badScene.err;
    EXPECT_FALSE(hasRawControlCharacter(badScene.err));

    const auto badOption = run({"--frames", "1\x1b[A"});
    EXPECT_EQ(badOption.status, 2);
    EXPECT_FALSE(hasRawControlCharacter(badOption.err)) << badOption.err;
}

TEST_F(HeadlessRun, InfiniteFloatsAreDumpedAsTheStringsInfAndMinusInf) {
    const std::string dataDir = home.file("saved");
    ASSERT_EQ(run({"--headless", "--frames", "1", "--data-dir", dataDir}).status, 0);
    // 9e999 is too large for a double, so SQLite stores infinity. JSON has no number for that,
    // hence the strings expected below.
    writeSavedData(dataDir,
                   "INSERT INTO prefs VALUES ('far', 'float', 9e999), ('near', 'float', -9e999), "
                   "('plain', 'float', 0.25)");

    const json dump = dumpAfter({"--frames", "1", "--data-dir", dataDir});
    EXPECT_EQ(dump["saved"]["far"], "inf");
    EXPECT_EQ(dump["saved"]["near"], "-inf");
    EXPECT_EQ(dump["saved"]["plain"], 0.25);
}

TEST_F(HeadlessRun, AScriptDumpShowsTheStateOfTheFrameAndTimeItRecords) {
    // A sprint changes the player's place and stamina every frame; a dump due on frame 31
    // must show the same as the dump at the end of a 31-frame run.
    const std::string dataDir = home.file("data-dir");
    const std::string mid = home.file("mid.json");
    const std::string script =
        home.write("sprint.txt", "0 hold W\n0 hold LeftShift\n0.5 dump " + mid + "\n");
    // Both dumps come from this one run: 30 frames bring the clock to 0.5 s, so the scripted dump
    // falls due on frame 31, also the last. A dump taken before that frame's update would show the
    // player one step behind.
    json last = dumpAfter({"--scene", "GamePlay", "--seed", "3", "--data-dir", dataDir,
                           "--input-script", script, "--frames", "31"});
    json atHalfSecond = json::parse(readFile(mid));
    EXPECT_EQ(atHalfSecond["frame"], 31);
    // The log is left out of the comparison; everything else in the two dumps must match exactly.
    last.erase("log");
    atHalfSecond.erase("log");
    EXPECT_EQ(atHalfSecond, last);
}

}  // namespace
