#pragma once

#include <memory>
#include <string>

#include "platform/render/Color.h"
#include "platform/render/Texture.h"

namespace platform {

/// How a surface looks: a colour (its alpha below 1 makes it see-through), light it gives
/// off, an optional texture multiplied in, and whether the sun and ambient light reach it.
/// Shared between renderers; a change shows on all of them in the next frame.
struct Material {
    std::string name;                      ///< for logs and the developer overlay
    Color color = colors::white;           ///< base colour, multiplied with vertex colours
    Color emissive = colors::black;        ///< added after lighting (rgb; alpha unused)
    std::shared_ptr<Texture> mainTexture;  ///< multiplied in when set
    bool unlit = false;                    ///< shown as is, without sun or ambient light

    /// Whether the surface blends with what lies behind it.
    bool transparent() const { return color.a < 0.999f; }
};

/// A shared material of one colour.
inline std::shared_ptr<Material> makeMaterial(const Color& color, std::string name = {}) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    return m;
}

}  // namespace platform
