/*
 * Builds the shared pieces that vehicle models are put together from: materials, a wheel mesh and
 * child objects. Colours are carried by the mesh's vertices, so one white paint material can serve
 * parts of different colours. Both child builders go through addPoint, which addModel calls before
 * giving the object its renderer.
 */
#include "scenes/vehicles/VehicleLooks.h"

#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace scenes {

using platform::Color;
using platform::Vector3;

const VehicleMaterials& vehicleMaterials() {
    // Built on the first call and kept until the program ends. Callers share the materials behind
    // these pointers, so changing one changes each vehicle drawn with it.
    static const VehicleMaterials materials = [] {
        VehicleMaterials m;
        m.paint = platform::makeMaterial(platform::colors::white, "vehicle paint");
        m.headlamp = platform::makeMaterial(Color{1.0f, 0.97f, 0.85f, 1.0f}, "headlamp");
        m.headlamp->emissive = Color{0.9f, 0.85f, 0.65f, 1.0f};
        m.taillamp = platform::makeMaterial(Color{0.7f, 0.05f, 0.05f, 1.0f}, "tail lamp");
        m.taillamp->emissive = Color{0.6f, 0.02f, 0.02f, 1.0f};
        return m;
    }();
    return materials;
}

std::shared_ptr<platform::Mesh> wheelMesh(float radius, float width) {
    // Cylinders stand along y; turned a quarter about z their axle lies along x.
    const platform::Quaternion axle = platform::AngleAxis(90.0f, platform::vec3::forward);
    platform::MeshBuilder builder;
    builder.add(platform::primitives::cylinder(radius, width, 14), platform::vec3::zero, axle,
                platform::vec3::one, Color{0.08f, 0.08f, 0.09f, 1.0f});
    // The hub is 1.04 times as wide as the tyre and the spoke 1.08 times, so neither lies flush
    // with the part under it: a 0.20 m tyre gets a 0.208 m hub and a 0.216 m spoke.
    builder.add(platform::primitives::cylinder(radius * 0.55f, width * 1.04f, 10),
                platform::vec3::zero, axle, platform::vec3::one, Color{0.72f, 0.72f, 0.75f, 1.0f});
    // A spoke across the hub shows the wheel turning.
    builder.add(platform::primitives::box(Vector3(width * 1.08f, radius * 0.9f, radius * 0.16f)),
                platform::vec3::zero, platform::kIdentity, platform::vec3::one,
                Color{0.3f, 0.3f, 0.32f, 1.0f});
    return builder.share("wheel");
}

platform::GameObject& addModel(platform::GameObject& parent, const std::string& name,
                               const Vector3& position, std::shared_ptr<platform::Mesh> mesh,
                               std::shared_ptr<platform::Material> material) {
    platform::GameObject& object = addPoint(parent, name, position);
    object.AddComponent<platform::MeshRenderer>(std::move(mesh), std::move(material));
    return object;
}

platform::GameObject& addPoint(platform::GameObject& parent, const std::string& name,
                               const Vector3& position, const platform::Quaternion& rotation) {
    platform::GameObject& object = parent.world().CreateGameObject(name, &parent.transform());
    object.transform().setLocalPosition(position);
    object.transform().setLocalRotation(rotation);
    return object;
}

Color shade(const Color& color, float amount) {
    // The factor is not clamped: 0.5 turns a red of 0.8 into 0.4, while a value above 1 brightens.
    return Color{color.r * amount, color.g * amount, color.b * amount, color.a};
}

}  // namespace scenes
