/*
 * Gives a vehicle its visible damage: smoke, fire, a burnt shell and an explosion. The first three
 * are built with the vehicle as inactive children of its root and recorded in DamageParts, ready
 * to be switched on, while the explosion is a template that creates a new object at each use.
 */
#include "scenes/vehicles/VehicleEffects.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "scenes/vehicles/VehicleLooks.h"

namespace scenes {

using platform::Vector3;

platform::Prefab explosionPrefab(float scale) {
    return platform::Prefab(
        "Vehicle Explosion", [scale](platform::World& world) -> platform::GameObject& {
            platform::GameObject& blast = world.CreateGameObject("Vehicle Explosion");
            auto& effect = blast.AddComponent<platform::ParticleEffect>("Explosion", scale);
            // Every blast is an object of its own, so it has to remove itself once the particles
            // end.
            effect.destroyWhenFinished = true;
            // The audio system is looked up when the blast is created; without one the explosion
            // is silent.
            if (platform::AudioSystem* audio = world.services().find<platform::AudioSystem>()) {
                auto& sound = blast.AddComponent<platform::AudioSource>();
                sound.clip = audio->clip("explosion.wav");
                sound.playOnAwake = true;
            }
            return blast;
        });
}

void addDamageEffects(platform::GameObject& root, const Vector3& engine, float scale,
                      DamageParts& damage) {
    // Both rise from the engine bay; facing up, their cones open skyward.
    const platform::Quaternion up = platform::AngleAxis(-90.0f, platform::vec3::right);
    platform::GameObject& smoke = addPoint(root, "Smoke", engine, up);
    smoke.AddComponent<platform::ParticleEffect>("Smoke", scale);
    smoke.SetActive(false);
    platform::GameObject& fire = addPoint(root, "Fire", engine, up);
    fire.AddComponent<platform::ParticleEffect>("Fire", scale);
    fire.SetActive(false);
    damage.smoke = &smoke;
    damage.fire = &fire;
    // The blast outsizes the smoke and fire: a scale of 1 gives 1.6.
    damage.explosion = explosionPrefab(scale * 1.6f);
}

void addWreck(platform::GameObject& root, std::shared_ptr<platform::Mesh> mesh, const Vector3& size,
              const Vector3& centre, DamageParts& damage) {
    // A child of the root, not of the body look, so the shell can show while the body is hidden.
    // Its collider is on the same object and is switched with it.
    platform::GameObject& wreck =
        addModel(root, "Wreck", platform::vec3::zero, std::move(mesh), vehicleMaterials().paint);
    wreck.AddComponent<platform::BoxCollider>(size, centre);
    wreck.SetActive(false);
    damage.wreck = &wreck;
}

// Runs linearly from soot to ash: shade 0 gives (0.05, 0.045, 0.04) and shade 1 gives (0.27,
// 0.235, 0.21). The input is not clamped.
platform::Color burnt(float shade) {
    return platform::Color{0.05f + 0.22f * shade, 0.045f + 0.19f * shade, 0.04f + 0.17f * shade,
                           1.0f};
}

}  // namespace scenes
