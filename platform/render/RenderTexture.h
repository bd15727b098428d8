#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

/// An off-screen picture a camera draws into (the mini-map, the big map), shown by the
/// interface as an image through its GL texture name. Like every texture here it keeps its
/// top row first, so an image drawn with v = 0 at the top shows it upright. Headless it has a
/// size and name 0.
class RenderTexture {
  public:
    /// A target of `width` × `height` pixels (at least 1 × 1), allocated on first use.
    RenderTexture(int width, int height);

    /// Width in pixels.
    int width() const { return width_; }
    /// Height in pixels.
    int height() const { return height_; }
    /// Allocates the GPU target now; false when no GL context exists.
    bool Create();
    /// Whether the GPU target exists.
    bool IsCreated() const { return gpu_ != nullptr; }
    /// The colour texture's GL name (allocating it when needed), 0 without a GL context.
    std::uint32_t glTextureName();
    /// Copies the picture into `rgba` (rows from the top); false without a GPU target.
    bool readPixels(std::vector<std::uint8_t>& rgba) const;

    /// The renderer's target; only the render backend reads it.
    const std::shared_ptr<void>& gpuTarget() const { return gpu_; }

  private:
    int width_;
    int height_;
    std::shared_ptr<void> gpu_;
    bool createFailed_ = false;
};

}  // namespace platform
