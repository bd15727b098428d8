/*
 * Checks the real source tree, its READMEs and the rules file against one another, then checks the
 * parser and the checker on small inline texts with known answers. The tests on the real tree read
 * the rules file afresh and walk the disk below one root path. For sources, the path runs from
 * file text through the include scanner to the checker, whose messages are gathered into one
 * report. The tests share only that constant root, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/structure/IncludeRules.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = KC_SOURCE_DIR;

// A file that cannot be opened gives an empty string, not an error, so callers cannot tell it from
// an empty file.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

structure::IncludeRules loadRules() {
    std::string error;
    auto rules = structure::parseIncludeRules(readFile(kRoot / "docs/include-rules.txt"), error);
    // ADD_FAILURE marks the test as failed but does not return, so the caller carries on with the
    // empty rule set below.
    if (!rules)
        ADD_FAILURE() << "docs/include-rules.txt:" << error;
    return rules.value_or(structure::IncludeRules{});
}

// Every C++ source of the layers the rules govern, relative to the repository.
std::vector<std::string> governedSources() {
    std::vector<std::string> out;
    for (const char* layer : {"app", "scenes", "game", "platform"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / layer)) {
            const auto extension = entry.path().extension();
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) {
                // Paths are made relative with forward slashes on every platform, because rule
                // folders are written that way and are compared as text.
                out.push_back(fs::relative(entry.path(), kRoot).generic_string());
            }
        }
    }
    return out;
}

TEST(IncludeRules, EverySourceIncludesOnlyWhatItsFolderAndTheLibraryRulesAllow) {
    const structure::IncludeRules rules = loadRules();
    const std::vector<std::string> sources = governedSources();
    // With few or no sources the loop below would find nothing to report and pass, so a minimum
    // count is required first.
    ASSERT_GT(sources.size(), 100u) << "the source tree was not found under " << kRoot;
    std::string report;
    for (const std::string& file : sources) {
        const auto includes = structure::includesOf(readFile(kRoot / file));
        for (const std::string& message : structure::violations(rules, file, includes)) {
            // Messages are collected over all files so that one run shows every offending line.
            report += message + "\n";
        }
    }
    EXPECT_TRUE(report.empty()) << report
                                << "(if an include is intended, change docs/include-rules.txt "
                                   "and the folder's README together)";
}

// A folder's README states its include list only by pointing at its line of the rules file,
// so prose and rules cannot drift apart.
TEST(IncludeRules, EveryReadmeSendsItsIncludeListToItsLineOfTheRulesFile) {
    const structure::IncludeRules rules = loadRules();
    for (const char* layer : {"app", "scenes", "game", "platform"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / layer)) {
            if (!entry.is_regular_file() || entry.path().filename() != "README.md") {
                continue;
            }
            const std::string text = readFile(entry.path());
            const std::size_t start = text.find("May include:");
            if (start == std::string::npos) {
                continue;
            }
            // The paragraph ends at the first blank line. If there is none, find returns npos and
            // the count is still larger than what remains, so substr stops at the end of the text.
            const std::string paragraph = text.substr(start, text.find("\n\n", start) - start);
            const std::string folder =
                fs::relative(entry.path().parent_path(), kRoot).generic_string();
            std::string rule;
            for (const auto& [name, unused] : rules.folders) {
                // The longest matching rule name wins: for platform/core/detail, both platform and
                // platform/core match, and the second is kept. The added slash stops
                // platform/prefs from matching platform/prefsX.
                if ((folder == name || folder.starts_with(name + "/")) &&
                    name.size() >= rule.size()) {
                    rule = name;
                }
            }
            EXPECT_NE(paragraph.find("`docs/include-rules.txt`"), std::string::npos) << folder;
            EXPECT_NE(paragraph.find("`" + rule + "`"), std::string::npos)
                << folder << " follows the line of " << rule;
        }
    }
}

TEST(IncludeRules, EveryFolderAndHeaderTheRulesNameExists) {
    const structure::IncludeRules rules = loadRules();
    for (const auto& [folder, rule] : rules.folders) {
        if (!folder.empty()) {
            EXPECT_TRUE(fs::is_directory(kRoot / folder))
                << "rule line " << rule.line << ": " << folder;
        }
        for (const std::string& entry : rule.entries) {
            // Entries may be single headers as well as folders, so existence is tested here where
            // the rule's own folder must be a directory.
            EXPECT_TRUE(fs::exists(kRoot / entry)) << "rule line " << rule.line << ": " << entry;
        }
    }
}

// A small rules text shows that the checker finds what the real tree must not contain.
TEST(IncludeRules, ReportsIncludesAgainstTheDeepestRuleAndTheLibraryPlaces) {
    const std::string text =
        "game: platform\n"
        "platform:\n"
        "platform/math:\n"
        "platform/core: platform/math\n"
        "game/state: platform/core platform/prefs/PlayerPrefs.h\n"
        "library SQLite sqlite3: platform/prefs\n";
    std::string error;
    const auto rules = structure::parseIncludeRules(text, error);
    ASSERT_TRUE(rules) << error;

    struct Case {
        const char* file;
        const char* include;
        bool angled;
        bool allowed;
    };
    // platform/render has no line of its own, so it falls back to platform and may include
    // anything in that tree. platform/core has its own line, which replaces the broader one and
    // adds only platform/math. game/state lists one header of platform/prefs, so PrefsDatabase.h
    // beside it stays forbidden. The angled vector matches no library prefix and is allowed
    // anywhere.
    const Case cases[] = {
        {"platform/core/World.cpp", "platform/math/Math.h", false, true},
        {"platform/core/World.cpp", "platform/core/detail/Index.h", false, true},
        {"platform/core/World.cpp", "game/state/Data.h", false, false},
        {"platform/math/Math.cpp", "platform/core/Log.h", false, false},
        {"platform/render/Mesh.cpp", "platform/core/Log.h", false, true},
        {"game/state/Data.cpp", "platform/prefs/PlayerPrefs.h", false, true},
        {"game/state/Data.cpp", "platform/prefs/PrefsDatabase.h", false, false},
        {"game/state/Data.cpp", "platform/prefsX/Other.h", false, false},
        {"game/player/Health.cpp", "game/state/Data.h", false, true},
        {"game/player/Health.cpp", "scenes/city/CityPlan.h", false, false},
        {"platform/prefs/PrefsDatabase.cpp", "sqlite3.h", true, true},
        {"game/state/Data.cpp", "sqlite3.h", true, false},
        {"game/state/Data.cpp", "vector", true, true},
    };
    for (const Case& c : cases) {
        // The 7 is an arbitrary line number that must come back in the message, right after the
        // file name.
        const auto found = structure::violations(*rules, c.file, {{c.include, c.angled, 7}});
        EXPECT_EQ(found.empty(), c.allowed) << c.file << " including " << c.include;
        if (!found.empty()) {
            EXPECT_NE(found[0].find(std::string(c.file) + ":7: "), std::string::npos);
        }
    }
}

TEST(IncludeRules, MalformedRuleLinesAreReportedWithTheirLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"game platform\n", "1: no ':'"},
        {"# c\ngame: platform\ngame: scenes\n", "3: a second rule for game"},
        {"library SQLite: platform/prefs\n", "1: a library line"},
        {"game state: platform\n", "1: one folder"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(structure::parseIncludeRules(c.text, error)) << c.text;
        // rfind with position 0 can match only at the start, so each expected text is a prefix and
        // the rest of the message may change freely.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(IncludeRules, ReadsQuotedAndAngledIncludesWithTheirLines) {
    const auto found = structure::includesOf(
        "// #include \"not/this.h\"\n#include \"a/b.h\"\n  #include <vector>\nint x;\n");
    // ASSERT ends the test here on a wrong count, before the indexing below could run past the
    // end.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].header, "a/b.h");
    EXPECT_FALSE(found[0].angled);
    EXPECT_EQ(found[0].line, 2);
    EXPECT_EQ(found[1].header, "vector");
    EXPECT_TRUE(found[1].angled);
}

}  // namespace
