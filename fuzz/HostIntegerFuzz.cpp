// The host's query answers are text from outside the game. Any text reads as a number or 0,
// and a number read back agrees with the C library's reading of the same trimmed text.
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/ads/HostInteger.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int value = game::parseHostInteger(text);
    if (value == 0) {
        return 0;
    }
    // A non-zero result needs a whole number in range: strtol must read all of it the same.
    const char* begin = text.c_str();
    while (*begin == ' ' || (*begin >= '\t' && *begin <= '\r')) {
        ++begin;
    }
    char* end = nullptr;
    errno = 0;
    const long reference = std::strtol(begin, &end, 10);
    while (end && (*end == ' ' || (*end >= '\t' && *end <= '\r'))) {
        ++end;
    }
    if (errno != 0 || reference != value || !end || *end != '\0' ||
        end != text.c_str() + text.size()) {
        __builtin_trap();
    }
    return 0;
}
