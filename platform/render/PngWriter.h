#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

/// Writes `width` × `height` RGBA pixels (rows from the top) to `path` as PNG; false with
/// the reason in `error` when the sizes do not match or the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace platform
