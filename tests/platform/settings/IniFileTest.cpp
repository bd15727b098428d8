/*
 * Checks that an ini file can be parsed, queried, edited and written back without disturbing what
 * the player typed. Parsing fills a list of problems instead of failing, and the parsed file keeps
 * its lines, so text() can return them with just the edited ones changed.
 */
#include <gtest/gtest.h>

#include "platform/settings/IniFile.h"

using platform::IniFile;
using platform::IniProblem;

namespace {

// A comment before the first section, an indented one and a blank line between sections are here
// because none of them is a key, and a writer working from keys alone would lose them.
const char* const kPlayerFile =
    "# my settings\n"
    "[display]\n"
    "mode = fullscreen\n"
    "   ; an indented comment\n"
    "shader_cache = on\n"
    "\n"
    "[mods]\n"
    "sky = purple\n";

TEST(IniFile, WritingBackKeepsCommentsOrderAndKeysTheGameDoesNotKnow) {
    std::vector<IniProblem> problems;
    IniFile file = IniFile::parse(kPlayerFile, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(file.text(), kPlayerFile);
    file.set("display", "mode", "windowed");
    EXPECT_EQ(file.text(),
              "# my settings\n[display]\nmode = windowed\n   ; an indented comment\n"
              "shader_cache = on\n\n[mods]\nsky = purple\n");
}

// vsync goes straight after the section's last key, before the blank line that parts it from
// [mods]; the new [audio] section gets a blank line of its own in front.
TEST(IniFile, NewKeysJoinTheirSectionAndNewSectionsGoAtTheEnd) {
    std::vector<IniProblem> problems;
    IniFile file = IniFile::parse(kPlayerFile, problems);
    file.set("display", "vsync", "true");
    file.set("audio", "master_volume", "0.5");
    EXPECT_EQ(file.text(),
              "# my settings\n[display]\nmode = fullscreen\n   ; an indented comment\n"
              "shader_cache = on\nvsync = true\n\n[mods]\nsky = purple\n\n[audio]\n"
              "master_volume = 0.5\n");
    EXPECT_EQ(file.get("audio", "master_volume"), "0.5");
    EXPECT_EQ(file.get("mods", "mode"), std::nullopt);  // keys belong to their section
}

TEST(IniFile, ValuesAreTrimmedAndTheLastOfARepeatedKeyWins) {
    std::vector<IniProblem> problems;
    const IniFile file = IniFile::parse("[a]\nname =  two words \r\nname=x=y\nempty =\n", problems);
    EXPECT_EQ(file.get("a", "name"), "x=y");
    EXPECT_EQ(file.lineOf("a", "name"), 3);
    // A key with nothing after it gives an empty string, while a missing key gives nullopt.
    EXPECT_EQ(file.get("a", "empty"), "");
    EXPECT_EQ(file.get("", "name"), std::nullopt);
}

TEST(IniFile, MalformedLinesAreReportedWithTheirNumberAndKept) {
    std::vector<IniProblem> problems;
    const std::string text = "[display\njust words\n= no key\n[]\n[ok]\nk = v\n";
    const IniFile file = IniFile::parse(text, problems);
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0].line, 1);
    EXPECT_EQ(problems[1].line, 2);
    EXPECT_EQ(problems[1].text, "expected key = value");
    EXPECT_EQ(problems[2].line, 3);
    EXPECT_EQ(problems[3].line, 4);
    EXPECT_EQ(file.text(), text);
    EXPECT_EQ(file.get("ok", "k"), "v");
}

}  // namespace
