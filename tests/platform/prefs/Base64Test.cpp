#include "platform/prefs/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// The test vectors of RFC 4648, section 10.
struct Vector {
    const char* plain;
    const char* encoded;
};

constexpr Vector kRfcVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64, EncodesTheRfcVectors) {
    for (const Vector& v : kRfcVectors) {
        EXPECT_EQ(base64Encode(bytesOf(v.plain)), v.encoded) << "plain: " << v.plain;
    }
}

TEST(Base64, DecodesTheRfcVectors) {
    for (const Vector& v : kRfcVectors) {
        EXPECT_EQ(base64Decode(v.encoded), bytesOf(v.plain)) << "encoded: " << v.encoded;
    }
}

TEST(Base64, RoundTripsEveryByteValueAtEveryRemainderLength) {
    std::vector<std::uint8_t> all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<std::uint8_t>(b));
    }
    for (std::size_t cut : {256u, 255u, 254u}) {
        const std::vector<std::uint8_t> bytes(all.begin(), all.begin() + cut);
        EXPECT_EQ(base64Decode(base64Encode(bytes)), bytes) << "length " << cut;
    }
}

TEST(Base64, RejectsAnythingButStrictPaddedStandardAlphabet) {
    const char* const rejected[] = {
        "Zg",         // missing padding
        "Zg=",        // short padding
        "Zm9vY",      // length not a multiple of 4
        "Zm9v-_8=",   // URL-safe alphabet
        "Zm9v Yg==",  // whitespace
        "Zm9v\nYg==",
        "Zg==Zm8=",  // padding before the end
        "Z===",      // three padding characters
        "====",       "=Zm8",
        "Zh==",  // non-zero bits after the last byte
        "Zm9=",
    };
    for (const char* text : rejected) {
        EXPECT_FALSE(base64Decode(text).has_value()) << "accepted: " << text;
    }
    // An embedded NUL is an invalid character, not the end of the text.
    EXPECT_FALSE(base64Decode(std::string_view("Zm\0v", 4)).has_value());
}

}  // namespace
}  // namespace platform
