#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

/// A picture for materials and interface images: its size, and its OpenGL name once a GL
/// context exists. Headless runs keep the size and report the name 0.
class Texture {
  public:
    /// Loads an image we ship (PNG, through stb_image); nullptr with a log line when the
    /// file is missing or not an image.
    static std::shared_ptr<Texture> load(const std::string& path);
    /// A texture from `width` × `height` RGBA pixels, rows from the top; nullptr with a log
    /// line when the sizes do not match the pixel count.
    static std::shared_ptr<Texture> fromPixels(std::string name, int width, int height,
                                               std::vector<std::uint8_t> rgba);

    /// Width in pixels.
    int width() const { return width_; }
    /// Height in pixels.
    int height() const { return height_; }
    /// Where it came from (file path or given name).
    const std::string& name() const { return name_; }
    /// The OpenGL texture name, uploading on the first call once a GL context exists;
    /// 0 without one.
    std::uint32_t glName() const;

    /// Use `Texture::load` or `Texture::fromPixels`.
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba);

  private:
    std::string name_;
    int width_;
    int height_;
    mutable std::vector<std::uint8_t> pixels_;  // kept until uploaded
    mutable std::shared_ptr<void> gpu_;         // the uploaded copy
};

}  // namespace platform
