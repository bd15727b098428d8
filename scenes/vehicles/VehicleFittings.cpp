/*
 * Builds the smaller attachments of a vehicle: door and passenger triggers, camera viewpoints, the
 * engine sound, a seated driver and a pair of crates. Each function hangs its result on an object
 * the caller passes in and keeps no state here, so a builder can call them in whatever order suits
 * it. The offsets are local to that object and move with the vehicle. What comes back is a
 * reference, pointer or handle into the object tree, for the caller to store among the vehicle's
 * parts.
 */
#include "scenes/vehicles/VehicleFittings.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "scenes/prefabs/CharacterBody.h"
#include "scenes/prefabs/CharacterLook.h"
#include "scenes/vehicles/VehicleLooks.h"

namespace scenes {

using platform::Vector3;

namespace {

// Trigger volumes live on "Ignore Raycast", out of the default query mask.
constexpr int kTriggerLayer = 2;
// The passenger animator's "CarStatus" values of its sitting clips: in a car seat and astride.
constexpr float kCarSittingClip = 4.0f;
constexpr float kSaddleSittingClip = 7.0f;

}  // namespace

void addDoorZone(platform::GameObject& point, const Vector3& size) {
    point.setTag("HandleTrigger");
    point.setLayer(kTriggerLayer);
    // The centre is raised by half the height so that the box stands on the point instead of
    // straddling it: a size.y of 2 puts the centre at 1 and the box spans 0 to 2.
    point.AddComponent<platform::BoxCollider>(size, Vector3(0.0f, size.y * 0.5f, 0.0f))
        .setIsTrigger(true);
}

std::vector<platform::Ref<platform::Transform>> cameraViewPoints(platform::GameObject& root,
                                                                 float distance, float height,
                                                                 float top, float bonnetZ) {
    // Each looks ahead along the vehicle, slightly down toward the road.
    auto view = [&root](const char* name, const Vector3& at, float pitch) {
        return platform::Ref<platform::Transform>(
            &addPoint(root, name, at, platform::AngleAxis(pitch, platform::vec3::right))
                 .transform());
    };
    // With distance 5 and height 1 the chase view sits at y 2.5, z -9, and the high view at z -3,
    // closer in but pitched 40 degrees down. The bonnet view lies 0.1 below `top`.
    return {view("Camera Far Chase", {0.0f, height + 1.5f, -(distance + 4.0f)}, 12.0f),
            view("Camera Bonnet", {0.0f, top - 0.1f, bonnetZ}, 3.0f),
            view("Camera High", {0.0f, top + 6.0f, -(distance * 0.6f)}, 40.0f)};
}

platform::AudioSource& addEngineSound(platform::GameObject& root, platform::AudioSystem* audio) {
    auto& sound = root.AddComponent<platform::AudioSource>();
    sound.playOnAwake = false;
    sound.loop = true;
    sound.volume = 0.6f;
    // Without an audio system the source is still added and returned, just with no clip, so
    // callers get a valid reference either way.
    if (audio) {
        sound.clip = audio->clip("engine_loop.wav");
    }
    return sound;
}

platform::Transform* seatDriver(platform::World& world, platform::Transform& seat,
                                std::uint32_t seed, DriverSeat kind) {
    // The arithmetic is unsigned, so a large seed wraps round harmlessly. Neighbouring seeds land
    // far apart: 0 gives 17 and 1 gives 7936.
    const CharacterLook look = pedestrianLook(seed * 7919u + 17u);
    CharacterBody driver = buildCharacterBody(world, look, BodyKind::passenger);
    platform::GameObject& root = *driver.root;
    root.setName("Driver");
    root.AddComponent<WornLook>(look);  // the same person steps out if the player takes the car
    // The figure is parented first and then given a zero local pose, which puts its root exactly
    // on the seat point, facing the seat's way.
    root.transform().SetParent(&seat, false);
    root.transform().setLocalPosition(platform::vec3::zero);
    root.transform().setLocalRotation(platform::kIdentity);
    if (platform::Rigidbody* body = driver.rigidbody.get()) {
        body->setIsKinematic(true);
    }
    if (platform::CapsuleCollider* capsule = driver.capsule.get()) {
        capsule->setEnabled(false);
    }
    if (platform::Animator* animator = driver.animator.get()) {
        animator->SetFloat("CarStatus",
                           kind == DriverSeat::saddle ? kSaddleSittingClip : kCarSittingClip);
    }
    // Where the cry sounds when the player throws the driver out.
    root.AddComponent<platform::AudioSource>().playOnAwake = false;
    return &root.transform();
}

platform::GameObject& addPassengerZone(platform::GameObject& root, const Vector3& at) {
    platform::GameObject& zone = addPoint(root, "Passenger Sit Point", at);
    zone.setTag("passengerSitPoint");
    zone.setLayer(kTriggerLayer);
    zone.AddComponent<platform::BoxCollider>(Vector3(1.0f, 2.0f, 1.4f), Vector3(0.0f, 1.0f, 0.0f))
        .setIsTrigger(true);
    return zone;
}

platform::GameObject& addWeaponBoxes(platform::GameObject& root, const Vector3& at) {
    platform::MeshBuilder crates;
    const platform::Color olive{0.32f, 0.36f, 0.18f, 1.0f};
    const platform::Color band{0.15f, 0.15f, 0.12f, 1.0f};
    // Crates 0.55 wide centred at ±0.35 leave a gap of 0.15 between them, and a centre height of
    // 0.15 rests their 0.3 height on the point. The band is 0.02 larger in width and depth, so it
    // stands 0.01 proud of each side and does not share a surface with the crate.
    for (const float x : {-0.35f, 0.35f}) {
        crates.add(platform::primitives::box(Vector3(0.55f, 0.3f, 0.8f)), {x, 0.15f, 0.0f},
                   platform::kIdentity, platform::vec3::one, olive);
        crates.add(platform::primitives::box(Vector3(0.57f, 0.06f, 0.82f)), {x, 0.2f, 0.0f},
                   platform::kIdentity, platform::vec3::one, band);
    }
    platform::GameObject& boxes =
        addModel(root, "Weapon Boxes", at, crates.share("weapon boxes"), vehicleMaterials().paint);
    boxes.SetActive(false);
    return boxes;
}

}  // namespace scenes
