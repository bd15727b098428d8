/*
 * Spawns a bullet at the main camera's pose on each press of F and sets it moving once. After that
 * the bullet's rigid body or projectile component carries it.
 */
#include "game/player/guns/ShootingController.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/weapons/Projectile.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace game {

void ShootingController::Start() {
    if (platform::Camera* camera = platform::Camera::main(world())) {
        // Looked up once, so a later change of main camera does not move the firing point.
        bulletSpawn = &camera->transform();
    } else {
        platform::Log::Warning("ShootingController on " + name() +
                               ": no main camera to shoot from");
    }
}

void ShootingController::Update() {
    const platform::Input* input = world().services().find<platform::Input>();
    platform::Transform* spawn = bulletSpawn.get();
    if (!input || !spawn || !input->GetKeyDown(platform::KeyCode::F)) {
        return;
    }
    platform::GameObject* copy = world().Instantiate(bullet, spawn->position(), spawn->rotation());
    if (!copy) {
        return;
    }
    // The copy took the spawn's rotation, so its forward is the camera's. At the default speed, an
    // unhindered bullet covers 10 m/s × 2 s = 20 m.
    const platform::Vector3 velocity = copy->transform().forward() * speed;
    // A rigid body takes precedence when the bullet has both components.
    if (platform::Rigidbody* body = copy->GetComponent<platform::Rigidbody>()) {
        body->setVelocity(velocity);
    } else if (auto* projectile = copy->GetComponent<platform::Projectile>()) {
        projectile->velocity = velocity;
    } else {
        platform::Log::Warning("ShootingController: the bullet " + bullet.name() +
                               " has neither a rigid body nor a projectile to move it");
    }
    // Scheduled in every case, so a bullet that nothing could move is removed too.
    world().Destroy(*copy, kBulletLifeTime);
}

}  // namespace game
