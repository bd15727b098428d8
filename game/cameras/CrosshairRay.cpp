/*
 * Builds the crosshair's ray from a camera's position and forward axis and asks physics what it
 * rests on; the main-camera variant only finds that camera and passes its transform on.
 */
#include "game/cameras/CrosshairRay.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace game {

std::optional<CrosshairRay> castCrosshairRay(platform::World& world,
                                             const platform::Transform& camera) {
    platform::PhysicsWorld* physics = world.services().find<platform::PhysicsWorld>();
    if (!physics) {
        return std::nullopt;
    }
    CrosshairRay ray;
    ray.origin = camera.position();
    ray.direction = camera.forward();
    // A miss leaves `hit` empty but the ray is still returned, so `point()` can fall back to the
    // sky.
    ray.hit = physics->Raycast(ray.origin, ray.direction);
    return ray;
}

std::optional<CrosshairRay> castMainCrosshairRay(platform::World& world) {
    const platform::Camera* camera = platform::Camera::main(world);
    if (!camera) {
        return std::nullopt;
    }
    return castCrosshairRay(world, camera->transform());
}

}  // namespace game
