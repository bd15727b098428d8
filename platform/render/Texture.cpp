/*
 * Holds RGBA pixels in memory and turns them into an OpenGL texture only when its name is first
 * asked for. Images thus load without a GL context, and both factory functions check their input
 * before constructing, as the constructor does not.
 */
#include "platform/render/Texture.h"

#include <stb_image.h>

#include "platform/core/Log.h"
#include "platform/render/GlResources.h"

namespace platform {

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb_image expand every file to RGBA, whatever it stores; `channels`
    // receives the file's own count.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        Log::Error("Texture " + path + " not loaded: " + stbi_failure_reason());
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    return std::make_shared<Texture>(path, width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::fromPixels(std::string name, int width, int height,
                                             std::vector<std::uint8_t> rgba) {
    // The signs are tested first because a negative size would become huge in the unsigned
    // product. A 2×2 picture needs exactly 16 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Error("Texture " + name + " not made: " + std::to_string(rgba.size()) +
                   " bytes do not make " + std::to_string(width) + "x" + std::to_string(height) +
                   " RGBA pixels");
        return nullptr;
    }
    return std::make_shared<Texture>(std::move(name), width, height, std::move(rgba));
}

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)) {}

std::uint32_t Texture::glName() const {
    auto* uploaded = static_cast<GlTextureObject*>(gpu_.get());
    // An upload counts only while the context that owns it lives; after that the pixels are
    // uploaded again.
    if (uploaded && !uploaded->owner.expired()) {
        return uploaded->name;
    }
    if (pixels_.empty()) {
        return 0;
    }
    auto texture = uploadTexture(width_, height_, pixels_.data());
    if (!texture) {
        return 0;
    }
    gpu_ = texture;
    // The pixels stay: a later context (another window in the same process) may need them.
    return texture->name;
}

}  // namespace platform
