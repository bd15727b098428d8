#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::net {

/// Bounds on a downloaded picture, checked before its pixels are allocated.
struct PictureLimits {
    std::uint32_t maxWidth = 2048;          ///< pixels
    std::uint32_t maxHeight = 2048;         ///< pixels
    std::size_t maxChunkBytes = 1u << 20;   ///< any one ancillary chunk
    std::size_t maxPixelBytes = 16u << 20;  ///< the decoded RGBA picture
};

/// A decoded picture: RGBA, 8 bits a channel, rows from the top.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// The outcome of decoding: a picture, or why there is none.
struct PictureResult {
    std::optional<DecodedPicture> picture;  ///< set on success
    std::string error;                      ///< set on failure
};

/// Decodes PNG bytes of any colour type and depth into RGBA under `limits`. Anything that is
/// not a whole, well-formed PNG within the limits is refused with a reason; nothing here
/// trusts the data.
PictureResult decodePng(std::string_view bytes, const PictureLimits& limits = {});

}  // namespace platform::net
