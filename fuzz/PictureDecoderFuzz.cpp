// Promotion pictures are downloaded: any bytes are decoded or refused with a reason, and a
// decoded picture holds exactly its RGBA pixels within the limits.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/net/PngDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    platform::net::PictureLimits limits;
    limits.maxWidth = 512;
    limits.maxHeight = 512;
    const auto result = platform::net::decodePng(bytes, limits);
    if (!result.picture) {
        if (result.error.empty()) {
            __builtin_trap();  // a refusal says why
        }
        return 0;
    }
    const auto& picture = *result.picture;
    if (picture.width <= 0 || picture.height <= 0 || picture.width > 512 || picture.height > 512 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) {
        __builtin_trap();
    }
    return 0;
}
