#pragma once

#include <optional>

#include "platform/math/Math.h"
#include "platform/physics/RaycastHit.h"

namespace platform {
class Transform;
class World;
}  // namespace platform

namespace game {

/// The crosshair's line: the ray through the middle of the screen, from a camera along its
/// forward axis against the default ray layers, and what it rests on.
struct CrosshairRay {
    platform::Vector3 origin{0.0f};                 ///< the camera's position
    platform::Vector3 direction{0.0f, 0.0f, 1.0f};  ///< the camera's forward axis
    std::optional<platform::RaycastHit> hit;        ///< the first collider on the ray, if any

    /// How far off the point over the sky lies, where the ray meets nothing.
    static constexpr float kSkyDistance = 1000.0f;

    /// The point under the crosshair: where the ray rests, or far along it over the sky.
    platform::Vector3 point() const { return hit ? hit->point : origin + direction * kSkyDistance; }
};

/// Casts the crosshair ray of `camera`; none when the world has no physics.
std::optional<CrosshairRay> castCrosshairRay(platform::World& world,
                                             const platform::Transform& camera);
/// The crosshair ray of the world's main camera; none without a main camera or physics.
std::optional<CrosshairRay> castMainCrosshairRay(platform::World& world);

}  // namespace game
