/*
 * Checks the text form of an integer list: a type byte of 1, then four little-endian bytes per
 * value, all wrapped in Base64. Decoding must restore the same list or return no value together
 * with a reason.
 */
#include "platform/prefs/IntListEncoding.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/prefs/Base64.h"

namespace platform {
namespace {

TEST(IntListEncoding, StoresTypeCodeThenLittleEndianInts) {
    const std::vector<int> guns = {2, 0};
    const std::string text = encodeIntArray(guns);

    // Two values take 1 + 4 * 2 = 9 bytes, a multiple of three, so the text is 12 characters
    // without padding.
    EXPECT_EQ(text, "AQIAAAAAAAAA");
    const std::vector<std::uint8_t> expected = {0x01, 0x02, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(base64Decode(text), expected);
    EXPECT_EQ(decodeIntArray(text), guns);
}

TEST(IntListEncoding, EncodesAnEmptyListAsTheSingleTypeByte) {
    EXPECT_EQ(encodeIntArray({}), "AQ==");
    // An empty list is a valid result, distinct from the missing value that marks a failure.
    EXPECT_EQ(decodeIntArray("AQ=="), std::vector<int>{});
}

TEST(IntListEncoding, RoundTripsNegativeAndExtremeValuesInOrder) {
    const std::vector<int> values = {4, -1, INT_MIN, INT_MAX, 0, 256, 3};
    EXPECT_EQ(decodeIntArray(encodeIntArray(values)), values);

    // In two's complement -1 has all bits set, giving four 0xFF bytes.
    const std::vector<int> minusOne = {-1};
    const std::vector<std::uint8_t> bytes = {0x01, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(base64Decode(encodeIntArray(minusOne)), bytes);
}

TEST(IntListEncoding, RejectsMalformedTextsWithAReason) {
    struct Case {
        const char* name;
        std::string text;
    };
    // A valid length is one more than a multiple of four; here 2 and 4 bytes fail.
    const Case cases[] = {
        {"empty string", ""},
        {"length minus one not a multiple of four", base64Encode(std::vector<std::uint8_t>{1, 2})},
        {"one element missing a byte", base64Encode(std::vector<std::uint8_t>{1, 2, 0, 0})},
        {"wrong type byte", base64Encode(std::vector<std::uint8_t>{2, 2, 0, 0, 0})},
        {"zero type byte on an empty list", "AA=="},
        {"invalid Base64 characters", "AQ*AAAAA"},
        {"missing padding", "AQ"},
        {"plain number text", "12"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(decodeIntArray(c.text, &reason).has_value()) << c.name;
        EXPECT_FALSE(reason.empty()) << c.name;
    }
}

}  // namespace
}  // namespace platform
