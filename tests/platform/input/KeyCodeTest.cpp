/*
 * Checks the mapping between keys and names in both directions: text to an optional key, and a key
 * back to its text. One walk starts from the names a script may use, another from the numeric key
 * values, so an entry missing on either side shows up. The remaining tests pin the digit keys and
 * make sure near misses give no key at all.
 */
#include "platform/input/KeyCode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace platform {
namespace {

// Every key name an input script may use, spelled as the script format spells it.
std::vector<std::string> scriptKeyNames() {
    std::vector<std::string> names;
    for (char c = 'A'; c <= 'Z'; ++c) {
        names.emplace_back(1, c);
    }
    for (char c = '0'; c <= '9'; ++c) {
        names.emplace_back(1, c);
    }
    for (int f = 1; f <= 12; ++f) {
        names.push_back("F" + std::to_string(f));
    }
    for (const char* name :
         {"Space", "Return", "Escape", "Tab", "Backspace", "LeftShift", "RightShift", "LeftControl",
          "LeftAlt", "Up", "Down", "Left", "Right", "MouseLeft", "MouseRight", "MouseMiddle"}) {
        names.emplace_back(name);
    }
    return names;
}

TEST(KeyCode, EveryScriptKeyNameNamesADistinctKeyThatReadsBackTheSame) {
    std::set<KeyCode> seen;
    for (const std::string& name : scriptKeyNames()) {
        const std::optional<KeyCode> key = keyFromName(name);
        // Ends the test at the first unknown name, because the lines below dereference the
        // optional.
        ASSERT_TRUE(key.has_value()) << name;
        EXPECT_EQ(keyName(*key), name);
        EXPECT_TRUE(seen.insert(*key).second) << name << " shares a key with another name";
    }
}

TEST(KeyCode, EveryKeyHasANameThatFindsIt) {
    // Relies on the key values running from 0 to kKeyCodeCount - 1 without gaps. Two keys that
    // shared a name would fail here, since the name can lead back to just one of them.
    for (std::size_t i = 0; i < kKeyCodeCount; ++i) {
        const KeyCode key = static_cast<KeyCode>(i);
        EXPECT_EQ(keyFromName(keyName(key)), key) << i;
    }
}

TEST(KeyCode, DigitsAreTheAlphaKeys) {
    EXPECT_EQ(keyFromName("0"), KeyCode::Alpha0);
    EXPECT_EQ(keyFromName("9"), KeyCode::Alpha9);
}

TEST(KeyCode, NamesAreExactAndCaseSensitive) {
    for (const char* name : {"a", "space", "SPACE", "Spce", "F13", "F0", "Alpha0", "Mouse Left",
                             " A", "A ", "", "Shift", "10"}) {
        EXPECT_FALSE(keyFromName(name).has_value()) << '"' << name << '"';
    }
}

}  // namespace
}  // namespace platform
