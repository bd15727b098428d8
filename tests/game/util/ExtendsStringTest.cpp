/*
 * Checks the string helpers of Extends: reading a trailing digit, making a random string from
 * chosen character sets, and appending random characters. Random output cannot be compared with a
 * fixed text, so draw collects many characters and the tests compare the set seen with the set
 * allowed. The samples are large enough that a missing character points to the code and not to
 * chance.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "game/util/Extends.h"

using game::Extends;

namespace {

const std::string kDigits = "0123456789";
const std::string kLower = "abcdefghijklmnopqrstuvwxyz";
const std::string kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Written out by hand so the test does not share the implementation's derivation.
const std::string kPunctuation = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";

// Every character produced by `calls` calls of `length` characters each.
std::multiset<char> draw(int calls, int length, bool num, bool low, bool upp, bool spe,
                         const std::optional<std::string>& custom) {
    // A multiset keeps repeats, so callers can count how often a character came up as well as
    // which ones did.
    std::multiset<char> seen;
    for (int i = 0; i < calls; ++i) {
        const auto s = Extends::GetRandomString(length, num, low, upp, spe, custom);
        // The ASSERT macros cannot be used in a function that returns a value, so callers must
        // pass arguments that yield a string: a positive length and a non-empty alphabet.
        EXPECT_TRUE(s.has_value());
        EXPECT_EQ(s->size(), static_cast<std::size_t>(length));
        seen.insert(s->begin(), s->end());
    }
    return seen;
}

std::set<char> distinct(const std::multiset<char>& chars) {
    return {chars.begin(), chars.end()};
}

std::set<char> setOf(const std::string& chars) {
    return {chars.begin(), chars.end()};
}

TEST(ExtendsLastCharToInt, ReadsATrailingDigitAndOtherwiseGivesZero) {
    struct Case {
        std::optional<std::string> input;
        int expected;
    };
    // Just the last character counts, so 7a and a trailing space give 0. The 0 from a0 is a real
    // digit and looks the same as finding none.
    const Case cases[] = {
        {"level7", 7}, {"abc", 0}, {"", 0},   {std::nullopt, 0},
        {"9", 9},      {"a0", 0},  {"7a", 0}, {"level 3 ", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Extends::LastCharToInt(c.input), c.expected) << c.input.value_or("<absent>");
    }
}

TEST(ExtendsGetRandomString, FiveDigitsOnlyEventuallyShowsAllTenDigitsIncludingNine) {
    const auto seen = draw(400, 5, true, false, false, false, std::nullopt);
    EXPECT_EQ(distinct(seen), setOf(kDigits));
    EXPECT_GT(seen.count('9'), 0u);
}

TEST(ExtendsGetRandomString, DrawsFromExactlyTheSelectedCharacterSets) {
    struct Case {
        const char* label;
        bool num, low, upp, spe;
        std::optional<std::string> custom;
        std::string expected;
    };
    const Case cases[] = {
        {"lower", false, true, false, false, std::nullopt, kLower},
        {"upper", false, false, true, false, std::nullopt, kUpper},
        {"punctuation", false, false, false, true, std::nullopt, kPunctuation},
        {"everything", true, true, true, true, std::nullopt,
         kDigits + kLower + kUpper + kPunctuation},
        {"custom only", false, false, false, false, std::string("xyz"), "xyz"},
        {"custom and digits", true, false, false, false, std::string("#Q"), "#Q" + kDigits},
    };
    for (const Case& c : cases) {
        // 6000 draws over at most 94 characters give about 64 hits or more each. Set equality also
        // rejects a character from outside the selection.
        const auto seen = draw(100, 60, c.num, c.low, c.upp, c.spe, c.custom);
        EXPECT_EQ(distinct(seen), setOf(c.expected)) << c.label;
    }
}

TEST(ExtendsGetRandomString, PunctuationSetHasThirtyTwoCharacters) {
    // Guards the hand-written list itself: a character left out would lower the count.
    EXPECT_EQ(setOf(kPunctuation).size(), 32u);
    const auto seen = draw(100, 60, false, false, false, true, std::nullopt);
    EXPECT_EQ(distinct(seen).size(), 32u);
}

TEST(ExtendsGetRandomString, RepeatedCustomCharactersAreProportionallyMoreLikely) {
    // "a" holds two of the three positions: expect about 4000 of 6000 draws.
    const auto seen = draw(100, 60, false, false, false, false, std::string("aab"));
    EXPECT_EQ(distinct(seen), setOf("ab"));
    // The standard deviation is about 37, so 300 either side of 4000 is roughly eight deviations
    // and a chance failure is negligible.
    EXPECT_GT(seen.count('a'), 3700u);
    EXPECT_LT(seen.count('a'), 4300u);
}

TEST(ExtendsGetRandomString, SuccessiveCallsAreIndependentlySeeded) {
    const auto first = Extends::GetRandomString(32, true, true, true, false, std::nullopt);
    const auto second = Extends::GetRandomString(32, true, true, true, false, std::nullopt);
    // A chance match would need 32 equal picks from 62 characters, so equality would point to a
    // repeated seed.
    EXPECT_NE(first, second);
}

TEST(ExtendsGetRandomString, NonPositiveLengthGivesAnAbsentString) {
    for (int length : {0, -1, -100}) {
        EXPECT_EQ(Extends::GetRandomString(length, true, true, true, true, std::nullopt),
                  std::nullopt)
            << length;
        // A non-positive length wins over an empty alphabet, which does not throw here as it does
        // with a positive length.
        EXPECT_EQ(Extends::GetRandomString(length, false, false, false, false, std::nullopt),
                  std::nullopt)
            << "empty alphabet, length " << length;
    }
}

TEST(ExtendsGetRandomString, EmptyAlphabetWithPositiveLengthThrows) {
    EXPECT_THROW(Extends::GetRandomString(1, false, false, false, false, std::nullopt),
                 std::invalid_argument);
    EXPECT_THROW(Extends::GetRandomString(4, false, false, false, false, std::string()),
                 std::invalid_argument);
}

TEST(ExtendsAddString, NonPositiveLengthLeavesTheStringUnchanged) {
    EXPECT_EQ(Extends::AddString("id", 0), "id");
    EXPECT_EQ(Extends::AddString("id", -3), "id");
    // With nothing to append, an absent string stays absent; with a positive length it becomes the
    // appended characters alone.
    EXPECT_EQ(Extends::AddString(std::nullopt, 0), std::nullopt);
}

TEST(ExtendsAddString, AppendsRandomDigitsAndLowerCaseLetters) {
    std::set<char> tails;
    for (int i = 0; i < 100; ++i) {
        const auto s = Extends::AddString("id", 60);
        ASSERT_TRUE(s.has_value());
        ASSERT_EQ(s->size(), 62u);
        EXPECT_EQ(s->substr(0, 2), "id");
        // The prefix is skipped so that its i and d cannot hide a gap in the random part.
        tails.insert(s->begin() + 2, s->end());
    }
    EXPECT_EQ(tails, setOf(kDigits + kLower));
}

TEST(ExtendsAddString, AbsentStringCountsAsEmpty) {
    const auto s = Extends::AddString(std::nullopt, 4);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->size(), 4u);
}

}  // namespace
