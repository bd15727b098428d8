// The owned-gun list is text in the save file, which outside tools may write: decoding must
// refuse any text that is not a list, and a decoded list must encode back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/prefs/IntListEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string reason;
    const auto decoded = platform::decodeIntArray(text, &reason);
    if (!decoded) {
        if (reason.empty()) {
            __builtin_trap();  // a refusal must say why
        }
        return 0;
    }
    if (platform::encodeIntArray(*decoded) != text) {
        __builtin_trap();  // strict decoding: one text per list
    }
    return 0;
}
