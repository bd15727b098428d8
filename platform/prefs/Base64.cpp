/*
 * Converts bytes to padded Base64 text and back, strictly: the decoder accepts only text that the
 * encoder could have produced. Both directions work on groups of three bytes and four characters,
 * held in the low 24 bits of an integer. The encoder indexes the alphabet directly, while the
 * decoder uses a reverse table built from that same alphabet at compile time, so the two cannot
 * drift apart.
 */
#include "platform/prefs/Base64.h"

#include <array>

namespace platform {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Cannot collide with a decoded value, since those run from 0 to 63.
constexpr std::uint8_t kInvalid = 0xFF;

// Reverse lookup: character -> 6-bit value, kInvalid for every character outside the alphabet
// (including '=', which is handled separately as padding).
constexpr std::array<std::uint8_t, 256> makeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    table.fill(kInvalid);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        // The cast keeps the index within 0 to 255 on platforms where char is signed.
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> kDecodeTable = makeDecodeTable();

}  // namespace

std::string base64Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[(group >> 18) & 0x3F];
        out += kAlphabet[(group >> 12) & 0x3F];
        out += kAlphabet[(group >> 6) & 0x3F];
        out += kAlphabet[group & 0x3F];
    }
    // Zero, one or two bytes are left; zero, which includes empty input, adds nothing.
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        // The single byte 1 gives the group 0x010000, whose top two 6-bit values are 0 and 16, so
        // the result is "AQ==".
        const std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        out += kAlphabet[(group >> 18) & 0x3F];
        out += kAlphabet[(group >> 12) & 0x3F];
        out += "==";
    } else if (rest == 2) {
        const std::uint32_t group =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
        out += kAlphabet[(group >> 18) & 0x3F];
        out += kAlphabet[(group >> 12) & 0x3F];
        out += kAlphabet[(group >> 6) & 0x3F];
        out += '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        // A non-empty text has at least four characters here, so the index size() - 2 is valid.
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }

    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3 - padding);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool lastGroup = i + 4 == text.size();
        // Padding may only replace the last one or two characters of the final group.
        const std::size_t dataChars = lastGroup ? 4 - padding : 4;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            std::uint8_t value = 0;
            if (k < dataChars) {
                value = kDecodeTable[static_cast<unsigned char>(text[i + k])];
                if (value == kInvalid) {
                    return std::nullopt;
                }
            }
            // Padding positions shift in zeros, so the first byte sits in bits 16 to 23 whatever
            // the padding.
            group = (group << 6) | value;
        }
        out.push_back(static_cast<std::uint8_t>(group >> 16));
        if (dataChars >= 3) {
            out.push_back(static_cast<std::uint8_t>(group >> 8));
        }
        if (dataChars == 4) {
            out.push_back(static_cast<std::uint8_t>(group));
        }
        // A canonical encoder leaves the bits after the last full byte zero; anything else
        // means the text was not produced by one and is rejected.
        if ((dataChars == 2 && (group & 0xFFFF) != 0) || (dataChars == 3 && (group & 0xFF) != 0)) {
            // For example, "AR==" gives the group 0x011000; the 0x1000 left below its one byte
            // gets it rejected.
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace platform
