#pragma once

#include <array>
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "scenes/city/CityGeometry.h"
#include "scenes/city/CityPlan.h"

namespace scenes {

/// The materials and shared meshes one city build uses. Made per build, so textures belong
/// to the world (and GL context) that draws them.
struct CityLooks {
    std::array<std::shared_ptr<platform::Material>, kLookCount> materials;  ///< by `Look`
    std::shared_ptr<platform::Material> painted;  ///< movable pieces; colours in the vertices
    std::shared_ptr<platform::Material> water;    ///< see-through water surface
    std::shared_ptr<platform::Mesh> lamp;         ///< street lamp, arm along +z
    std::shared_ptr<platform::Mesh> bin;          ///< litter bin
    std::shared_ptr<platform::Mesh> hydrant;      ///< fire hydrant
    std::shared_ptr<platform::Mesh> healthBag;    ///< red bag with a white cross
};

/// Builds the looks.
CityLooks makeCityLooks();

/// A roller-shutter panel hanging from its hinge at the origin: `height` down along −y,
/// `width` along z, thin along x.
std::shared_ptr<platform::Mesh> shutterPanelMesh(float width, float height);

/// The colour of a ground piece's top.
platform::Color surfaceColor(Surface surface);

/// Width in metres one window cell of the wall textures covers.
inline constexpr float kWindowBay = 3.2f;

}  // namespace scenes
