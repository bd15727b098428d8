#pragma once

// The steps buildCity runs. Internal to the city builder.

#include <string>

#include "platform/core/World.h"
#include "scenes/city/CityGeometry.h"
#include "scenes/city/CityLooks.h"
#include "scenes/city/CityObjects.h"
#include "scenes/city/CityPlan.h"

namespace scenes::citybuild {

/// Height of road markings above the road surface (clear of it at a distance).
inline constexpr float kPaintLift = 0.025f;

/// State shared by the steps.
struct BuildContext {
    platform::World& world;  ///< where the city is built
    const CityPlan& plan;    ///< what to build
    CityObjects& objects;    ///< what others need, filled in as the steps go
    CityGeometry geometry;   ///< static geometry, emitted at the end
    CityLooks looks;         ///< materials and shared meshes

    /// A new child of the root.
    platform::GameObject& group(const std::string& name);
    /// A new child of `parent` at `position` (in the parent's space).
    platform::GameObject& child(platform::GameObject& parent, const std::string& name,
                                const platform::Vector3& position);
};

/// Ground pieces with their colliders, kerbs, road and car-park markings, crossings, paths.
void buildSurfaces(BuildContext& ctx);
/// Buildings, gun shops and garages (with their shutters).
void buildBuildings(BuildContext& ctx);
/// Trees, benches, boats and the fountain.
void buildFurniture(BuildContext& ctx);
/// Water, gun-shop areas, health bags and mission targets.
void buildVolumes(BuildContext& ctx);
/// Lamps, bins and hydrants.
void buildProps(BuildContext& ctx);
/// Spawn markers and the navigation input.
void buildMarkers(BuildContext& ctx);

/// `c` with its red, green and blue multiplied by `k`.
platform::Color scaled(const platform::Color& c, float k);
/// The transform placing a part at `at`, turned by `yaw` degrees, sized by `scale`.
platform::Matrix4 pose(const platform::Vector3& at, float yaw,
                       const platform::Vector3& scale = platform::vec3::one);
/// Right-hand direction along a front whose outside faces `outward`, as seen from the street.
platform::Vector3 acrossOf(const platform::Vector3& outward);

/// Makes `object` a trigger volume of `size` around `center` on layer 2.
void makeTrigger(platform::GameObject& object, const platform::Vector3& size,
                 const platform::Vector3& center = platform::Vector3(0.0f));

}  // namespace scenes::citybuild
