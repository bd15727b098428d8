/*
 * Turns a city plan into game objects, either directly or through a prefab that rebuilds it on
 * demand, and locates the city's configuration file. The build steps share one context: they
 * create objects under the root at once but only collect static geometry, which is emitted after
 * the last step.
 */
#include "scenes/city/CityBuilder.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/city/BuildSteps.h"
#include "scenes/city/CityBatching.h"

namespace scenes {

namespace citybuild {

// Needs objects.root to be set, which buildCity does before it runs any step.
platform::GameObject& BuildContext::group(const std::string& name) {
    return world.CreateGameObject(name, &objects.root->transform());
}

platform::GameObject& BuildContext::child(platform::GameObject& parent, const std::string& name,
                                          const platform::Vector3& position) {
    platform::GameObject& object = world.CreateGameObject(name, &parent.transform());
    object.transform().setLocalPosition(position);
    return object;
}

platform::Color scaled(const platform::Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Applied to a point from right to left: scale, then yaw, then translation. Another order would
// stretch turned parts or scale their position.
platform::Matrix4 pose(const platform::Vector3& at, float yaw, const platform::Vector3& scale) {
    return glm::translate(platform::Matrix4(1.0f), at) *
           glm::mat4_cast(platform::Euler(0.0f, yaw, 0.0f)) *
           glm::scale(platform::Matrix4(1.0f), scale);
}

// For a front facing -z, the cross product of up and +z gives +x. The result has unit length when
// `outward` is a horizontal unit vector.
platform::Vector3 acrossOf(const platform::Vector3& outward) {
    return glm::cross(platform::vec3::up, -outward);
}

}  // namespace citybuild

namespace {

// Static geometry is gathered per square of this size before the renderer merges it.
constexpr float kGeometryCell = 100.0f;

}  // namespace

CityObjects buildCity(platform::World& world, const CityPlan& plan) {
    CityObjects objects;
    objects.root = world.CreateGameObject("City");
    // The context refers to `objects`, so what the steps record ends up in the returned value.
    citybuild::BuildContext ctx{world, plan, objects, CityGeometry(kGeometryCell), makeCityLooks()};
    citybuild::buildSurfaces(ctx);
    citybuild::buildBuildings(ctx);
    citybuild::buildFurniture(ctx);
    citybuild::buildVolumes(ctx);
    citybuild::buildProps(ctx);
    citybuild::buildMarkers(ctx);
    const std::size_t triangles = ctx.geometry.triangleCount();
    // Emitting must follow all steps that add geometry, since parts added later would not be in
    // the meshes. The returned renderer serves as the sample CityBatching checks for an earlier
    // merge.
    platform::MeshRenderer* probe = ctx.geometry.emit(ctx.group("Geometry"), ctx.looks.materials);
    objects.root->AddComponent<CityBatching>().probe = probe;
    objects.roads = plan.roads;
    platform::Log::Info("City: " + std::to_string(plan.buildings.size()) + " buildings, " +
                        std::to_string(plan.shops.size()) + " gun shops, " +
                        std::to_string(plan.garages.size()) + " garages, " +
                        std::to_string(plan.props.size()) + " street props, " +
                        std::to_string(triangles) + " static triangles");
    return objects;
}

// The plan is copied into shared ownership, so the prefab can outlive the caller's plan, and
// copies of the prefab don't duplicate it. `wire` may be empty; otherwise it runs on each new city
// once it is fully built.
platform::Prefab cityPrefab(const CityPlan& plan, std::function<void(CityObjects&)> wire) {
    auto shared = std::make_shared<const CityPlan>(plan);
    return platform::Prefab(
        "City", [shared, wire = std::move(wire)](platform::World& world) -> platform::GameObject& {
            CityObjects objects = buildCity(world, *shared);
            if (wire) {
                wire(objects);
            }
            return *objects.root;
        });
}

// Tries the environment variable, then the source asset directory, then a path relative to the
// working directory. An empty variable counts as unset. The file itself isn't checked, so the
// caller must handle its absence.
std::filesystem::path cityConfigFile() {
    if (const char* fromEnv = std::getenv("KESTREL_CITY_ASSETS"); fromEnv && *fromEnv) {
        return std::filesystem::path(fromEnv) / "city.json";
    }
    // With an error code, a failed directory check returns false and falls through to the last
    // path instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_directory(KC_CITY_SOURCE_ASSETS, ec)) {
        return std::filesystem::path(KC_CITY_SOURCE_ASSETS) / "city.json";
    }
    return std::filesystem::path("assets") / "city.json";
}

}  // namespace scenes
