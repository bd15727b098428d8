/*
 * Turns script text into typed commands and malformed text into exact error messages, and checks
 * both. Good text goes through parseOk, which reports an unexpected error and hands on the
 * commands; bad text goes straight to parseInputScript, so a test can look at the error itself.
 * The command table builds its script and its expected commands side by side, while the error
 * table holds one text and one full message per case. The last tests load scripts from real files
 * in a temporary directory, where the path becomes part of the message.
 */
#include "platform/input/InputScript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace platform {

// Readable failures for parsed commands.
void PrintTo(const ScriptCommand& c, std::ostream* out) {
    *out << "{line " << c.line << ", time " << c.time << ", " << verbName(c.verb) << ", key "
         << keyName(c.key) << ", gamepad axis " << gamepadAxisName(c.gamepadAxis)
         << ", gamepad button " << gamepadButtonName(c.gamepadButton) << ", name \"" << c.name
         << "\", operation \"" << c.operation << "\", argument "
         << (c.argument ? "\"" + *c.argument + "\"" : "none") << ", value " << c.value << ", x "
         << c.x << ", y " << c.y << ", z " << c.z << ", yaw "
         << (c.yaw ? std::to_string(*c.yaw) : "none") << ", seconds "
         << (c.seconds ? std::to_string(*c.seconds) : "none") << ", pointer "
         << (c.pointerPress ? (*c.pointerPress == PointerPress::Down ? "down" : "up") : "none")
         << "}";
}

namespace {

// Sets just the fields that every command has. The rest keep ScriptCommand's defaults, so an
// expected command spells out only what its verb fills in, and a parser that writes a stray field
// makes the comparison fail.
ScriptCommand make(int line, double time, ScriptVerb verb) {
    ScriptCommand c;
    c.line = line;
    c.time = time;
    c.verb = verb;
    return c;
}

// The check is an EXPECT because a googletest ASSERT cannot be used in a function that returns a
// value. The test therefore runs on after a parse error, and callers that index the result assert
// its size first. The streamed message is evaluated only on failure, so the error is not
// dereferenced when there is none.
std::vector<ScriptCommand> parseOk(const std::string& text) {
    ParsedScript parsed = parseInputScript(text, "test.txt");
    EXPECT_FALSE(parsed.error.has_value()) << parsed.error->message();
    return parsed.commands;
}

// Adding a verb means adding a case here: the text without its time, the verb, and a lambda that
// sets the fields the arguments should reach.
TEST(InputScript, EveryVerbParsesToItsTypedCommand) {
    struct Case {
        std::string text;
        ScriptCommand expected;
    };
    std::vector<Case> cases;
    auto add = [&](std::string text, ScriptVerb verb, auto fill) {
        ScriptCommand c =
            make(static_cast<int>(cases.size()) + 1, static_cast<double>(cases.size()), verb);
        fill(c);
        // The size is read while the argument is being built, before the vector grows, so the time
        // in the text matches the one given to make above.
        cases.push_back({std::to_string(cases.size()) + " " + text, c});
    };
    add("press Space", ScriptVerb::Press, [](ScriptCommand& c) { c.key = KeyCode::Space; });
    add("hold W", ScriptVerb::Hold, [](ScriptCommand& c) { c.key = KeyCode::W; });
    add("hold LeftShift 2.5", ScriptVerb::Hold, [](ScriptCommand& c) {
        c.key = KeyCode::LeftShift;
        c.seconds = 2.5;
    });
    // The 7 is the key's name in the script, not a number of seconds; it maps to the digit key in
    // the enum.
    add("release 7", ScriptVerb::Release, [](ScriptCommand& c) { c.key = KeyCode::Alpha7; });
    add("axis Horizontal -0.5", ScriptVerb::Axis, [](ScriptCommand& c) {
        c.name = "Horizontal";
        c.value = -0.5;
    });
    // Quotes let a name contain a blank and are not kept in the parsed name. Of the two numbers,
    // the first is the value and the second the duration.
    add("axis \"Mouse X\" 3 0.25", ScriptVerb::Axis, [](ScriptCommand& c) {
        c.name = "Mouse X";
        c.value = 3;
        c.seconds = 0.25;
    });
    add("touch Fire1", ScriptVerb::Touch, [](ScriptCommand& c) { c.name = "Fire1"; });
    add("touch \"Run Button\" 1.5", ScriptVerb::Touch, [](ScriptCommand& c) {
        c.name = "Run Button";
        c.seconds = 1.5;
    });
    add("stick Move 0.5 -1", ScriptVerb::Stick, [](ScriptCommand& c) {
        c.name = "Move";
        c.x = 0.5;
        c.y = -1;
    });
    // The third number is the duration. The written Y of 0 is left out of the expected command
    // because it equals the field's default.
    add("stick Move 1 0 2", ScriptVerb::Stick, [](ScriptCommand& c) {
        c.name = "Move";
        c.x = 1;
        c.seconds = 2;
    });
    add("gamepad LeftX -0.5", ScriptVerb::Gamepad, [](ScriptCommand& c) {
        c.gamepadAxis = GamepadAxis::LeftX;
        c.value = -0.5;
    });
    add("gamepad RightTrigger 1 0.5", ScriptVerb::Gamepad, [](ScriptCommand& c) {
        c.gamepadAxis = GamepadAxis::RightTrigger;
        c.value = 1;
        c.seconds = 0.5;
    });
    // With no duration, seconds stays empty instead of becoming 0; that is how a command without
    // an end differs from a timed one.
    add("gamepadbutton A", ScriptVerb::GamepadButton,
        [](ScriptCommand& c) { c.gamepadButton = GamepadButton::A; });
    add("gamepadbutton Start 2", ScriptVerb::GamepadButton, [](ScriptCommand& c) {
        c.gamepadButton = GamepadButton::Start;
        c.seconds = 2;
    });
    add("click \"Play Button\"", ScriptVerb::Click,
        [](ScriptCommand& c) { c.name = "Play Button"; });
    add("pointer 640 360", ScriptVerb::Pointer, [](ScriptCommand& c) {
        c.x = 640;
        c.y = 360;
    });
    add("pointer 10.5 20 down", ScriptVerb::Pointer, [](ScriptCommand& c) {
        c.x = 10.5;
        c.y = 20;
        c.pointerPress = PointerPress::Down;
    });
    // Both coordinates are 0, the default, so only the press mode has to be set.
    add("pointer 0 0 up", ScriptVerb::Pointer,
        [](ScriptCommand& c) { c.pointerPress = PointerPress::Up; });
    // The argument is kept as the text "1" and is not converted to a number.
    add("message HuaweiManager SuccessReward 1", ScriptVerb::Message, [](ScriptCommand& c) {
        c.name = "HuaweiManager";
        c.operation = "SuccessReward";
        c.argument = "1";
    });
    // No third word leaves the argument empty as an optional, which is not the same as the quoted
    // empty text in the next case.
    add("message \"Game UI\" Pause", ScriptVerb::Message, [](ScriptCommand& c) {
        c.name = "Game UI";
        c.operation = "Pause";
    });
    // A pair of quotes with nothing between them is a real argument of length zero, so the
    // optional holds a value. For a NAME the same empty quotes are an error, as the table of
    // malformed lines shows.
    add("message Box Say \"\"", ScriptVerb::Message, [](ScriptCommand& c) {
        c.name = "Box";
        c.operation = "Say";
        c.argument = "";
    });
    // Yaw stays unset here, so a teleport without a heading can be told from one that asks for a
    // yaw of 0.
    add("teleport 1 2 -3", ScriptVerb::Teleport, [](ScriptCommand& c) {
        c.x = 1;
        c.y = 2;
        c.z = -3;
    });
    add("teleport 1 2 3 90", ScriptVerb::Teleport, [](ScriptCommand& c) {
        c.x = 1;
        c.y = 2;
        c.z = 3;
        c.yaw = 90;
    });
    add("approach Fighter 0.85", ScriptVerb::Approach, [](ScriptCommand& c) {
        c.name = "Fighter";
        c.value = 0.85;
    });
    // Approach has no fields of its own: the distance is stored in value and the optional side in
    // x. In the case before, which has no side, x stays at its default.
    add("approach Shooter 6 -0.7", ScriptVerb::Approach, [](ScriptCommand& c) {
        c.name = "Shooter";
        c.value = 6;
        c.x = -0.7;
    });
    // Zero is a legal time scale and equals the default of value, hence the empty lambda. Only
    // negative scales are refused.
    add("timescale 0", ScriptVerb::Timescale, [](ScriptCommand&) {});
    add("timescale 2", ScriptVerb::Timescale, [](ScriptCommand& c) { c.value = 2; });
    add("dump out/state.json", ScriptVerb::Dump,
        [](ScriptCommand& c) { c.name = "out/state.json"; });
    add("screenshot \"my shot.png\"", ScriptVerb::Screenshot,
        [](ScriptCommand& c) { c.name = "my shot.png"; });
    add("quit", ScriptVerb::Quit, [](ScriptCommand&) {});

    // All cases are joined into one script and parsed in one go, so the test also covers line and
    // time counting across different verbs.
    std::string script;
    for (const Case& c : cases) {
        script += c.text + "\n";
    }
    const std::vector<ScriptCommand> commands = parseOk(script);
    // Stops here on a wrong count, because the loop indexes both vectors with the same i.
    ASSERT_EQ(commands.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(commands[i], cases[i].expected) << cases[i].text;
    }
}

// A plus sign adds to the time of the command before, whether that one was relative or absolute.
// The steps are 0 + 0.5 = 0.5, then 0.5 + 0.25 = 0.75, then 2 as written, 2 + 1 = 3 and 3 + 0 = 3.
// The last step shows that two commands may share a time.
TEST(InputScript, RelativeTimesCountFromThePreviousCommand) {
    const std::vector<ScriptCommand> commands =
        parseOk("+0.5 press A\n+0.25 press B\n2 press C\n+1 press D\n+0 quit\n");
    const double expected[] = {0.5, 0.75, 2.0, 3.0, 3.0};
    ASSERT_EQ(commands.size(), std::size(expected));
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_DOUBLE_EQ(commands[i].time, expected[i]) << i;
    }
}

TEST(InputScript, CommentsBlankLinesAndLineEndingsKeepLineNumbersRight) {
    const std::string script =
        "\xEF\xBB\xBF# walk to the shop\r\n"
        "\r\n"
        "1 hold W 2   # forward\r\n"
        "   \t\n"
        "2 click \"Buy #1\"# the first item\n"
        "\n"
        "3 quit";
    const std::vector<ScriptCommand> commands = parseOk(script);
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].line, 3);
    // The duration has to come out as 2 although blanks, a comment and a carriage return follow it
    // on the line.
    EXPECT_EQ(commands[0].seconds, 2.0);
    EXPECT_EQ(commands[1].line, 5);
    EXPECT_EQ(commands[1].name, "Buy #1");
    EXPECT_EQ(commands[2].line, 7);

    const ParsedScript bad =
        parseInputScript("# intro\n\n1 press A\n  # note\n2 presss B\n", "walk.txt");
    ASSERT_TRUE(bad.error.has_value());
    EXPECT_EQ(bad.error->line, 5);
    EXPECT_EQ(bad.error->message(), "walk.txt:5: unknown verb \"presss\"");
}

// Having nothing to do is not an error: both texts must parse cleanly to an empty list.
TEST(InputScript, AnEmptyScriptHasNoCommands) {
    EXPECT_TRUE(parseOk("").empty());
    EXPECT_TRUE(parseOk("# nothing to do\n\n").empty());
}

TEST(InputScript, MalformedLinesAreRefusedWithFileLineAndReason) {
    // Messages are compared in full, so rewording one in the parser means changing it here too.
    // Some rules are easy to miss: verbs, keys and pointer modes are case-sensitive; a leading
    // plus is accepted in TIME but not in VALUE; a duration must be above 0 although a time may be
    // 0; and a trigger's range is 0 to 1 where the sticks' is -1 to 1.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"1 jump A", "walk.txt:1: unknown verb \"jump\""},
        {"1 PRESS A", "walk.txt:1: unknown verb \"PRESS\""},
        {"1 press A\n\n# c\n\n\n\n7 press Spce", "walk.txt:7: unknown key \"Spce\""},
        {"1 press a", "walk.txt:1: unknown key \"a\""},
        {"1 press", "walk.txt:1: press expects KEY, got 0 arguments"},
        {"1 press A B", "walk.txt:1: press expects KEY, got 2 arguments"},
        {"1 hold A 1 2", "walk.txt:1: hold expects KEY [SECONDS], got 3 arguments"},
        {"1 stick Move 1", "walk.txt:1: stick expects CONTROL X Y [SECONDS], got 2 arguments"},
        {"1 teleport 1 2", "walk.txt:1: teleport expects X Y Z [YAW], got 2 arguments"},
        {"1 approach Fighter", "walk.txt:1: approach expects NAME DISTANCE [SIDE], got 1 argument"},
        {"1 message Box", "walk.txt:1: message expects OBJECT OPERATION [ARG], got 1 argument"},
        {"1 quit now", "walk.txt:1: quit expects no arguments, got 1 argument"},
        {"2.5", "walk.txt:1: missing verb after the time \"2.5\""},
        {"soon press A", "walk.txt:1: TIME must be seconds or +SECONDS, got \"soon\""},
        {"1s press A", "walk.txt:1: TIME must be seconds or +SECONDS, got \"1s\""},
        {"+ press A", "walk.txt:1: TIME must be seconds or +SECONDS, got \"+\""},
        {"nan press A", "walk.txt:1: TIME must be seconds or +SECONDS, got \"nan\""},
        {"+inf press A", "walk.txt:1: TIME must be seconds or +SECONDS, got \"+inf\""},
        {"-1 press A", "walk.txt:1: TIME must not be negative, got \"-1\""},
        {"+-1 press A", "walk.txt:1: TIME must not be negative, got \"+-1\""},
        {"2 press A\n1.5 press B",
         "walk.txt:2: time 1.5 goes back before 2, the previous command's time"},
        {"1 pointer 10 20 press",
         "walk.txt:1: pointer mode must be \"down\" or \"up\", got \"press\""},
        {"1 pointer 10 20 Down",
         "walk.txt:1: pointer mode must be \"down\" or \"up\", got \"Down\""},
        {"1 pointer left 20", "walk.txt:1: X must be a number, got \"left\""},
        {"1 hold A -1", "walk.txt:1: SECONDS must be greater than 0, got \"-1\""},
        {"1 touch Fire1 0", "walk.txt:1: SECONDS must be greater than 0, got \"0\""},
        {"1 axis Horizontal 1 inf", "walk.txt:1: SECONDS must be a finite number, got \"inf\""},
        {"1 axis Horizontal fast", "walk.txt:1: VALUE must be a number, got \"fast\""},
        {"1 axis Horizontal nan", "walk.txt:1: VALUE must be a finite number, got \"nan\""},
        {"1 axis Horizontal +1", "walk.txt:1: VALUE must be a number, got \"+1\""},
        {"1 axis Horizonal 1",
         "walk.txt:1: unknown axis \"Horizonal\" (known: Horizontal, Vertical, \"Mouse X\", "
         "\"Mouse Y\")"},
        {"1 teleport 1 2 3 north", "walk.txt:1: YAW must be a number, got \"north\""},
        {"1 gamepad LeftZ 1",
         "walk.txt:1: unknown gamepad axis \"LeftZ\" (known: LeftX, LeftY, RightX, RightY, "
         "LeftTrigger, RightTrigger)"},
        {"1 gamepad LeftX", "walk.txt:1: gamepad expects AXIS VALUE [SECONDS], got 1 argument"},
        {"1 gamepad LeftX 1.5", "walk.txt:1: VALUE must be from -1 to 1, got \"1.5\""},
        {"1 gamepad RightY -2", "walk.txt:1: VALUE must be from -1 to 1, got \"-2\""},
        {"1 gamepad LeftTrigger -0.5",
         "walk.txt:1: a trigger VALUE must be from 0 to 1, got \"-0.5\""},
        {"1 gamepad LeftX 1 0", "walk.txt:1: SECONDS must be greater than 0, got \"0\""},
        {"1 gamepadbutton", "walk.txt:1: gamepadbutton expects BUTTON [SECONDS], got 0 arguments"},
        {"1 gamepadbutton a", "walk.txt:1: unknown gamepad button \"a\""},
        {"1 gamepadbutton A 1 2",
         "walk.txt:1: gamepadbutton expects BUTTON [SECONDS], got 3 arguments"},
        {"1 timescale -0.5", "walk.txt:1: VALUE must not be negative, got \"-0.5\""},
        {"1 touch \"Fire1 2", "walk.txt:1: unterminated quote"},
        {"1 click \"\"", "walk.txt:1: NAME must not be empty"},
        {"1 click \"Play\"Button",
         "walk.txt:1: expected a blank after the closing quote of \"Play\""},
        {"1 click Play\"Button\"",
         "walk.txt:1: unexpected quote after \"Play\" (quote the whole name)"},
    };
    // Parsing is all or nothing. In the cases where a good command comes before the bad line, the
    // command list must still be empty, so a caller cannot end up playing half a script.
    for (const auto& c : cases) {
        const ParsedScript parsed = parseInputScript(c.text, "walk.txt");
        // Fatal, since the next check dereferences the error.
        ASSERT_TRUE(parsed.error.has_value()) << c.text;
        EXPECT_EQ(parsed.error->message(), c.message) << c.text;
        EXPECT_TRUE(parsed.commands.empty()) << c.text;
        EXPECT_FALSE(static_cast<bool>(parsed));
    }
}

// The file, line and reason are also available on their own, and the reason carries no position
// prefix; message() is what joins them.
TEST(InputScript, TheErrorCarriesItsLineAndReasonApart) {
    const ParsedScript parsed = parseInputScript("1 press A\n2 press Spce\n", "walk.txt");
    ASSERT_TRUE(parsed.error.has_value());
    EXPECT_EQ(parsed.error->file, "walk.txt");
    EXPECT_EQ(parsed.error->line, 2);
    EXPECT_EQ(parsed.error->reason, "unknown key \"Spce\"");
}

// Gives each test a scratch directory that is created before its body and removed after it, so
// files left by one test cannot change the result of another.
class InputScriptFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's own name is part of the path, which keeps the tests of this fixture apart
        // even when they run at the same time in separate processes.
        dir = std::filesystem::temp_directory_path() /
              ("kc_input_script_" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Binary mode keeps the line endings as given on every platform. The stream is a temporary
    // that closes at the end of its statement, so the text is in the file before the path is
    // returned for loading.
    std::string write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::filesystem::path dir;
};

TEST_F(InputScriptFile, LoadingReadsTheFileAndNamesItInErrors) {
    const ParsedScript good = loadInputScript(write("good.txt", "0.5 press Space\n1 quit\n"));
    ASSERT_TRUE(good) << good.error->message();
    EXPECT_EQ(good.commands.size(), 2u);

    const std::string badPath = write("bad.txt", "1 press A\n0 press B\n");
    const ParsedScript bad = loadInputScript(badPath);
    ASSERT_TRUE(bad.error.has_value());
    EXPECT_EQ(bad.error->message(),
              badPath + ":2: time 0 goes back before 1, the previous command's time");
}

// When the file itself is the problem there is no line to point at. The line is then 0 and the
// message goes from the path straight to the reason, without a number between them.
TEST_F(InputScriptFile, AFileThatCannotBeReadIsAnErrorWithoutALine) {
    const std::string missing = (dir / "missing.txt").string();
    const ParsedScript parsed = loadInputScript(missing);
    ASSERT_TRUE(parsed.error.has_value());
    EXPECT_EQ(parsed.error->line, 0);
    EXPECT_EQ(parsed.error->message(),
              missing + ": cannot read the input script: No such file or directory");

    // A directory exists, so it is not reported as missing; it gets a reason of its own.
    const ParsedScript directory = loadInputScript(dir.string());
    ASSERT_TRUE(directory.error.has_value());
    EXPECT_EQ(directory.error->message(),
              dir.string() + ": cannot read the input script: not a regular file");
}

}  // namespace
}  // namespace platform
