/*
 * Decodes a PNG held in memory into 8-bit RGBA rows, refusing pictures beyond the given limits.
 * decodePng checks the signature, has readSize read the header in a first libpng pass, allocates
 * the buffers, then runs decodeInto with fresh libpng state from the first byte again. Errors
 * raised by libpng go through onError, which keeps the message in ReadState and jumps back to the
 * setjmp of the running pass.
 */
#include "platform/net/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace platform::net {
namespace {

// Where libpng reads from and where it leaves its error message.
struct ReadState {
    std::string_view bytes;
    std::size_t offset = 0;
    std::string error;
};

void readBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    // offset never exceeds the size, so the subtraction cannot wrap. png_error does not return, so
    // the copy runs only when all requested bytes are there.
    if (state->bytes.size() - state->offset < length) {
        png_error(png, "the picture ends early");
    }
    std::memcpy(out, state->bytes.data() + state->offset, length);
    state->offset += length;
}

void onError(png_structp png, png_const_charp message) {
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    state->error = message ? message : "malformed picture";
    // libpng requires its error handler not to return; the jump lands in the setjmp branch of
    // readSize or decodeInto.
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// libpng's state, destroyed on every path.
struct PngHandles {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Either pointer may still be null after a failed creation; libpng does nothing for a null
    // read struct.
    ~PngHandles() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// The decoding steps that may longjmp out. It owns no C++ objects with destructors of their
// own across the jump: the pixel buffer is sized before the first call that can fail after
// allocation, and the caller owns it.
bool decodeInto(PngHandles& h, ReadState& state, const PictureLimits& limits, DecodedPicture& out,
                std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(h.png))) {
        return false;
    }
    png_set_read_fn(h.png, &state, readBytes);
    png_set_user_limits(h.png, limits.maxWidth, limits.maxHeight);
    png_set_chunk_cache_max(h.png, 128);
    png_set_chunk_malloc_max(h.png, limits.maxChunkBytes);
    png_read_info(h.png, h.info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colour = 0;
    int interlace = 0;
    png_get_IHDR(h.png, h.info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    // The cast makes the whole product size_t: 40000 x 30000 x 4 is 4.8 billion, which would wrap
    // in 32 bits.
    if (static_cast<std::size_t>(width) * height * 4 > limits.maxPixelBytes) {
        state.error = "the picture is too large";
        return false;
    }
    // The transforms from here on bring the different colour types to four 8-bit channels; the
    // filler adds an opaque alpha where the picture has none.
    if (depth == 16) {
        png_set_strip_16(h.png);
    }
    if (colour == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(h.png);
    }
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) {
        png_set_expand_gray_1_2_4_to_8(h.png);
    }
    if (png_get_valid(h.png, h.info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(h.png);
    }
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(h.png);
    }
    png_set_filler(h.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(h.png);
    // Has to follow the transforms: only then does png_get_rowbytes give the converted row size,
    // 400 bytes for a width of 100.
    png_read_update_info(h.png, h.info);
    if (png_get_rowbytes(h.png, h.info) != static_cast<png_size_t>(width) * 4) {
        state.error = "unexpected picture layout";
        return false;
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        // Each row points into the one pixel buffer; with a width of 10, row 3 starts at byte 120.
        rows[y] = out.rgba.data() + static_cast<std::size_t>(y) * width * 4;
    }
    png_read_image(h.png, rows.data());
    // Reads on to the end chunk, so a file cut off after its pixel data is refused too.
    png_read_end(h.png, nullptr);
    return true;
}

// The header alone, to size the buffers before decoding.
bool readSize(std::string_view bytes, const PictureLimits& limits, png_uint_32& width,
              png_uint_32& height, std::string& error) {
    PngHandles h;
    ReadState state{bytes};
    h.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    if (!h.png || !(h.info = png_create_info_struct(h.png))) {
        error = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(h.png))) {
        error = state.error;
        return false;
    }
    png_set_read_fn(h.png, &state, readBytes);
    png_set_user_limits(h.png, limits.maxWidth, limits.maxHeight);
    png_set_chunk_malloc_max(h.png, limits.maxChunkBytes);
    png_read_info(h.png, h.info);
    width = png_get_image_width(h.png, h.info);
    height = png_get_image_height(h.png, h.info);
    return true;
}

}  // namespace

PictureResult decodePng(std::string_view bytes, const PictureLimits& limits) {
    PictureResult result;
    // The length is tested first because png_sig_cmp reads eight bytes here; it returns 0 on a
    // match.
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8)) {
        result.error = "not a PNG picture";
        return result;
    }
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!readSize(bytes, limits, width, height, result.error)) {
        return result;
    }
    if (static_cast<std::size_t>(width) * height * 4 > limits.maxPixelBytes) {
        result.error = "the picture is too large";
        return result;
    }
    DecodedPicture picture;
    picture.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    // Allocated before the decoding pass, since a longjmp must not skip the destructor of a vector
    // created after the setjmp.
    std::vector<png_bytep> rows(height);

    PngHandles h;
    ReadState state{bytes};
    h.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    if (!h.png || !(h.info = png_create_info_struct(h.png))) {
        result.error = "out of memory";
        return result;
    }
    // A size that differs from the first pass leaves state.error empty, hence the fallback text
    // below.
    if (!decodeInto(h, state, limits, picture, rows) || picture.width != static_cast<int>(width) ||
        picture.height != static_cast<int>(height)) {
        result.error = state.error.empty() ? "malformed picture" : state.error;
        return result;
    }
    result.picture = std::move(picture);
    return result;
}

}  // namespace platform::net
