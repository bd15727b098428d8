/*
 * Darkens a mesh's vertex colours in place the further their normals turn from +y, so a second
 * call darkens them again.
 */
#include "scenes/prefabs/SkyShading.h"

#include <algorithm>

namespace scenes {

void shadeFromSky(platform::Mesh& mesh, float underside) {
    const std::size_t count = std::min(mesh.colors.size(), mesh.normals.size());
    for (std::size_t i = 0; i < count; ++i) {
        const float skyward = 0.5f + 0.5f * mesh.normals[i].y;
        // With underside 0.55, a level normal gives 0.775.
        const float light = underside + (1.0f - underside) * skyward;
        platform::Color& c = mesh.colors[i];
        c = platform::Color{c.r * light, c.g * light, c.b * light, c.a};
    }
    mesh.markChanged();
}

}  // namespace scenes
