/*
 * Packs a list of ints into a text value and unpacks it again. Encoding builds a byte buffer and
 * hands it to the Base64 functions; decoding reverses this and checks the layout before it reads
 * an element. Bytes are placed and read by shifts, so the stored form does not depend on the byte
 * order of the machine.
 */
#include "platform/prefs/IntListEncoding.h"

#include <cstdint>

#include "platform/prefs/Base64.h"

namespace platform {
namespace {

// The only element type the component writes: 32-bit signed integers.
constexpr std::uint8_t kInt32TypeCode = 1;

static_assert(sizeof(int) == 4, "the stored form holds 32-bit integers");

// Lets each check in `decodeIntArray` set the optional reason and return in one statement.
std::optional<std::vector<int>> fail(std::string* reason, const char* why) {
    if (reason != nullptr) {
        *reason = why;
    }
    return std::nullopt;
}

}  // namespace

std::string encodeIntArray(std::span<const int> values) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(1 + 4 * values.size());
    bytes.push_back(kInt32TypeCode);
    for (const int value : values) {
        // Negative values keep their bit pattern: -2 becomes 0xFFFFFFFE and is stored as FE FF FF
        // FF.
        const auto bits = static_cast<std::uint32_t>(value);
        bytes.push_back(static_cast<std::uint8_t>(bits));
        bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
        bytes.push_back(static_cast<std::uint8_t>(bits >> 16));
        bytes.push_back(static_cast<std::uint8_t>(bits >> 24));
    }
    return base64Encode(bytes);
}

std::optional<std::vector<int>> decodeIntArray(std::string_view text, std::string* reason) {
    const std::optional<std::vector<std::uint8_t>> bytes = base64Decode(text);
    if (!bytes) {
        return fail(reason, "not valid Base64");
    }
    // Empty text decodes to no bytes and is refused here, so index 0 exists below. Two elements
    // need 9 bytes: (9 - 1) % 4 is 0.
    if (bytes->empty() || (bytes->size() - 1) % 4 != 0) {
        return fail(reason, "decoded length is not 1 + 4 * n bytes");
    }
    if ((*bytes)[0] != kInt32TypeCode) {
        return fail(reason, "element type code is not 1 (32-bit integers)");
    }
    std::vector<int> values;
    values.reserve((bytes->size() - 1) / 4);
    // The length check above guarantees that i + 3 stays inside the buffer.
    for (std::size_t i = 1; i < bytes->size(); i += 4) {
        const std::uint32_t bits =
            std::uint32_t{(*bytes)[i]} | (std::uint32_t{(*bytes)[i + 1]} << 8) |
            (std::uint32_t{(*bytes)[i + 2]} << 16) | (std::uint32_t{(*bytes)[i + 3]} << 24);
        // Two's-complement reinterpretation (well defined since C++20).
        values.push_back(static_cast<int>(bits));
    }
    return values;
}

}  // namespace platform
