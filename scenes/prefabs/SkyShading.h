#pragma once

#include "platform/render/Mesh.h"

namespace scenes {

/// Bakes light from the sky into `mesh`'s vertex colours: faces turned up keep their colour,
/// faces turned down are darkened to `underside` times it, and those between in proportion.
/// Small props seen from the side away from the sun would otherwise show one flat tone.
void shadeFromSky(platform::Mesh& mesh, float underside);

}  // namespace scenes
