/*
 * Decodes pictures written by the platform's own PNG writer, then feeds the decoder damaged,
 * truncated and oversized input. Bad headers are assembled by hand with a correct checksum, so
 * that a refusal is due to the claimed size or the absent pixels rather than the checksum.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/net/PngDecoder.h"
#include "platform/render/PngWriter.h"

namespace {

using platform::net::decodePng;

// Fills the channels with i * 7 modulo 256, so a decoded byte can be predicted from its index:
// byte 7 is 49. Must run inside a test, whose name becomes part of the file name.
std::string pngBytes(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        rgba[i] = static_cast<std::uint8_t>(i * 7);
    }
    // A file of each case's own: CTest runs the cases of this program side by side.
    const auto path =
        std::filesystem::temp_directory_path() /
        ("kc-png-decoder-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(getpid()) + ".png");
    std::string error;
    EXPECT_TRUE(platform::writePng(path.string(), width, height, rgba, error)) << error;
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    std::filesystem::remove(path);
    return bytes.str();
}

std::uint32_t crc32(const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) {
            // The subtraction gives all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

std::string bigEndian(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// A PNG signature and a well-formed header claiming `width` × `height`, and nothing after.
std::string headerClaiming(std::uint32_t width, std::uint32_t height) {
    // The explicit length 5 keeps the zero bytes, which would otherwise end the string. The chunk
    // length 13 counts 4 + 4 + 5 bytes without the type, while the checksum covers the type too.
    const std::string body =
        "IHDR" + bigEndian(width) + bigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13) + body + bigEndian(crc32(body));
}

TEST(PngDecoder, AWellFormedPictureDecodesToItsPixels) {
    const std::string bytes = pngBytes(5, 3);
    const auto result = decodePng(bytes);
    ASSERT_TRUE(result.picture) << result.error;
    EXPECT_EQ(result.picture->width, 5);
    EXPECT_EQ(result.picture->height, 3);
    ASSERT_EQ(result.picture->rgba.size(), 60u);
    EXPECT_EQ(result.picture->rgba[7], 49);
}

TEST(PngDecoder, MalformedAndOversizedPicturesAreRefusedWithAReason) {
    const std::string good = pngBytes(16, 16);
    std::string badCrc = good;
    // The header's checksum occupies bytes 29 to 32, after 8 of signature, 8 of length and type
    // and 13 of data, so this damages the checksum itself.
    badCrc[30] = static_cast<char>(badCrc[30] ^ 0x55);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"not a PNG", "GIF89a........"},
        {"signature only", good.substr(0, 8)},
        {"cut in the header", good.substr(0, 20)},
        {"cut in the pixels", good.substr(0, good.size() - 20)},
        {"damaged header", badCrc},
        {"too wide", headerClaiming(100000, 1)},
        {"too many pixels", headerClaiming(2048, 2048 + 1)},
        {"zero size", headerClaiming(0, 0)},
        {"header without pixels", headerClaiming(4, 4)},
    };
    for (const Case& c : cases) {
        const auto result = decodePng(c.bytes);
        EXPECT_FALSE(result.picture) << c.what;
        EXPECT_FALSE(result.error.empty()) << c.what;
    }
}

TEST(PngDecoder, ThePixelBudgetRefusesAPictureWithinTheSideLimits) {
    platform::net::PictureLimits small;
    // One byte less than the 1024 that 16 × 16 RGBA pixels need.
    small.maxPixelBytes = 16 * 16 * 4 - 1;
    EXPECT_FALSE(decodePng(pngBytes(16, 16), small).picture);
    EXPECT_TRUE(decodePng(pngBytes(16, 16)).picture);
}

}  // namespace
