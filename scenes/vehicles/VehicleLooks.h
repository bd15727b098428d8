#pragma once

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace scenes {

/// The shared materials of vehicles: paint shows the vertex colours the meshes carry; lamps
/// glow.
struct VehicleMaterials {
    std::shared_ptr<platform::Material> paint;     ///< lit, vertex colours
    std::shared_ptr<platform::Material> headlamp;  ///< warm white glow
    std::shared_ptr<platform::Material> taillamp;  ///< red glow
};

/// The one set of vehicle materials (made on first use).
const VehicleMaterials& vehicleMaterials();

/// A wheel model of `radius` and `width`, its axle along x: a dark tyre and a pale hub.
std::shared_ptr<platform::Mesh> wheelMesh(float radius, float width);

/// A child object of `parent` named `name` at local `position` drawing `mesh` in `material`.
platform::GameObject& addModel(platform::GameObject& parent, const std::string& name,
                               const platform::Vector3& position,
                               std::shared_ptr<platform::Mesh> mesh,
                               std::shared_ptr<platform::Material> material);

/// A bare child object of `parent` at local `position` and `rotation`.
platform::GameObject& addPoint(platform::GameObject& parent, const std::string& name,
                               const platform::Vector3& position,
                               const platform::Quaternion& rotation = platform::kIdentity);

/// `color` darkened (0 black) toward `amount` of its brightness, keeping its alpha.
platform::Color shade(const platform::Color& color, float amount);

}  // namespace scenes
