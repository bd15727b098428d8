#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/math/Math.h"

namespace platform::ui {

/// The picture an image shows: a GL texture name (0 = none) or a source asked at every draw
/// (textures upload lazily and a camera's target is allocated on first use), with its pixel
/// size and the part of the texture to show.
struct Sprite {
    std::uint32_t texture = 0;              ///< GL texture name, used when no source
    std::function<std::uint32_t()> source;  ///< asked at every draw when set
    Vector2 size{0.0f, 0.0f};               ///< pixel size (for `Image::SetNativeSize`)
    Vector2 uvMin{0.0f, 0.0f};              ///< texture coordinate of the top-left corner
    Vector2 uvMax{1.0f, 1.0f};              ///< texture coordinate of the bottom-right

    /// The GL texture name to draw with now (0 draws the plain colour).
    std::uint32_t resolve() const { return source ? source() : texture; }
    /// Whether any picture is set.
    bool isSet() const { return texture != 0 || static_cast<bool>(source); }

    /// A sprite showing a whole texture of `width` × `height` pixels.
    static Sprite fromTexture(std::uint32_t texture, float width, float height) {
        Sprite s;
        s.texture = texture;
        s.size = {width, height};
        return s;
    }
    /// A sprite showing what a camera renders into a target: rows of a rendered target start
    /// at the bottom, so the picture is flipped vertically to stand upright.
    static Sprite fromRenderTarget(std::function<std::uint32_t()> source, float width,
                                   float height) {
        Sprite s;
        s.source = std::move(source);
        s.size = {width, height};
        s.uvMin = {0.0f, 1.0f};
        s.uvMax = {1.0f, 0.0f};
        return s;
    }
};

}  // namespace platform::ui
