/*
 * Checks an RGBA buffer against its dimensions, compresses it in memory with stb_image_write and
 * then writes the file, stopping with a message at the first step that fails.
 */
#include "platform/render/PngWriter.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace platform {
namespace {

// Output callback for stb: `context` is the vector given to the encoder, and appending keeps the
// data whole however many pieces arrive.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<char>*>(context);
    const auto* bytes = static_cast<const char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // The signs are tested before the casts, as a negative int would become a huge size. A 2x2
    // image needs 16 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = std::to_string(rgba.size()) + " bytes are not " + std::to_string(width) + "x" +
                std::to_string(height) + " RGBA pixels";
        return false;
    }
    // Encode to memory first, so a failed file write can say why.
    std::vector<char> png;
    if (stbi_write_png_to_func(appendBytes, &png, width, height, 4, rgba.data(), width * 4) == 0) {
        error = "PNG encoding failed";
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = std::string("cannot open the file: ") + std::strerror(errno);
        return false;
    }
    file.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Closing flushes buffered data, so a late write error shows in the test below instead of
    // being lost in the destructor.
    file.close();
    if (!file) {
        error = std::string("cannot write the file: ") + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace platform
