/*
 * Checks how a list of command-line words becomes app::Options: the accepted spellings and stored
 * values, the flags that record whether a size was given, and the refusals. The tests share no
 * state; each makes its own calls to app::parseOptions. The result carries an optional error text
 * beside the options, so the accepting tests assert that no error is set before they read an
 * option.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

TEST(Options, ParsesEveryOptionWithSeparateOrInlineValues) {
    const auto parsed = app::parseOptions({"--headless",
                                           "--frames",
                                           "120",
                                           "--dt=0.02",
                                           "--seed",
                                           "9",
                                           "--data-dir",
                                           "d",
                                           "--scene",
                                           "Menu",
                                           "--input-script",
                                           "s.txt",
                                           "--dump-state=o.json",
                                           "--log",
                                           "l.txt",
                                           "--width",
                                           "800",
                                           "--height",
                                           "600",
                                           "--input-mode",
                                           "touch",
                                           "--ads=fail"});
    // The streamed message is evaluated only when the assertion fails, which is when error holds a
    // text to dereference.
    ASSERT_FALSE(parsed.error) << *parsed.error;
    const app::Options& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    // Compared exactly, so the text has to parse to the same double as the literal; a value
    // rounded through float would fail.
    EXPECT_EQ(o.dt, 0.02);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.scene, "Menu");
    EXPECT_EQ(o.inputScript, "s.txt");
    EXPECT_EQ(o.dumpState, "o.json");
    EXPECT_EQ(o.logFile, "l.txt");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.widthGiven && o.heightGiven);  // so they win over the settings file
    EXPECT_EQ(o.inputMode, 2);
    EXPECT_EQ(o.ads, "fail");
}

TEST(Options, ASizeNotGivenLeavesTheSettingsFileToChoose) {
    const app::ParsedOptions parsed = app::parseOptions({"--height", "900"});
    ASSERT_FALSE(parsed.error) << *parsed.error;
    EXPECT_FALSE(parsed.options.widthGiven);
    EXPECT_TRUE(parsed.options.heightGiven);
}

TEST(Options, RefusesMalformedValuesWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    // Each reason is a fragment searched for in the message, so the wording around it is free to
    // change. Not every bad value is garbled: 10 is a well-formed number, yet too small for a
    // width.
    const Case cases[] = {
        {{"--frames", "ten"}, "--frames needs"},
        {{"--frames", "1e3"}, "--frames needs"},
        {{"--seconds", "nan"}, "--seconds needs"},
        {{"--dt", "-1"}, "--dt needs"},
        {{"--seed", "-1"}, "--seed needs"},
        {{"--width", "10"}, "--width needs"},
        {{"--input-mode", "mouse"}, "--input-mode needs simple or touch"},
        {{"--ads", "on"}, "--ads needs off or fail"},
        {{"--headless=yes"}, "takes no value"},
        {{"--log"}, "needs a value"},
        {{"-x"}, "unknown option -x"},
    };
    for (const Case& c : cases) {
        const auto parsed = app::parseOptions(c.args);
        // ASSERT ends the test at the first accepted case, before the next line dereferences an
        // empty error.
        ASSERT_TRUE(parsed.error) << c.args[0];
        EXPECT_NE(parsed.error->find(c.reason), std::string::npos) << *parsed.error;
    }
}

}  // namespace
