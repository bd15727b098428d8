/*
 * Assembles a complete motorbike from code-made meshes, shape constants and a blueprint of driving
 * values. buildBike creates an inactive root that carries the physics, controller and status,
 * hangs the visible body under it, and adds sound, camera views, damage effects and the optional
 * traffic and rider parts before waking it all. Under the body, the frame is the part that leans,
 * so whatever must tilt with the bike is attached to the frame, while the wheels are attached
 * beside it. The BikeParts record is filled along the way, and later steps read what earlier ones
 * stored there. bikePrefab wraps the same builder for repeated spawning.
 */
#include "scenes/vehicles/Bikes.h"

#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "scenes/gameplay/GameplayLayers.h"
#include "scenes/prefabs/HandHolds.h"
#include "scenes/vehicles/VehicleEffects.h"
#include "scenes/vehicles/VehicleFittings.h"
#include "scenes/vehicles/VehicleLooks.h"
#include "scenes/vehicles/VehicleTuning.h"

namespace scenes {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Quaternion;
using platform::Vector3;

// Used for the wheel's model, its physics settings and the height of its centre, so that what is
// seen and what is simulated stay the same size.
constexpr float kWheelRadius = 0.31f;
constexpr float kWheelBase = 1.42f;
// The seat box, the sit point and the rider's hit box all follow this height and kSeatZ; the tank,
// tail and engine have fixed numbers and would have to be moved by hand.
constexpr float kSeatHeight = 0.82f;
constexpr float kSeatZ = -0.2f;
// The handlebar across the top of the fork, and where on it the rider's palms go.
constexpr float kBarsHeight = 1.02f;
constexpr float kBarsZ = 0.46f;
constexpr float kBarsWidth = 0.7f;
// The bars reach 0.35 to each side, so a grip at 0.3 lies 5 cm in from the end.
constexpr float kGripX = 0.3f;
// Where the rider's own view is: in front of and a little above a seated rider's eyes.
constexpr float kRiderViewHeight = 1.55f;
constexpr float kRiderViewZ = 0.35f;
const Color kChrome{0.7f, 0.72f, 0.75f, 1.0f};
const Color kDark{0.1f, 0.1f, 0.11f, 1.0f};

// The colour is baked into the mesh rather than set on a material, which lets dark, chrome and
// painted pieces share one mesh and the one paint material.
void addBox(platform::MeshBuilder& b, const Vector3& centre, const Vector3& size,
            const Color& color, const Quaternion& rotation = platform::kIdentity) {
    b.add(platform::primitives::box(size), centre, rotation, platform::vec3::one, color);
}

// Frame, tank, seat, engine, fork and bars, in the frame's own space (origin on the ground).
std::shared_ptr<platform::Mesh> frameMesh(const Color& paint) {
    platform::MeshBuilder b;
    addBox(b, {0.0f, 0.45f, -0.05f}, {0.3f, 0.3f, 0.5f}, kDark);               // engine
    addBox(b, {0.0f, 0.86f, 0.22f}, {0.34f, 0.22f, 0.55f}, paint);             // tank
    addBox(b, {0.0f, kSeatHeight, kSeatZ - 0.2f}, {0.3f, 0.1f, 0.6f}, kDark);  // seat
    addBox(b, {0.0f, 0.72f, -0.62f}, {0.26f, 0.12f, 0.45f}, paint);            // tail
    addBox(b, {0.0f, 0.62f, 0.05f}, {0.12f, 0.08f, 1.05f}, kChrome,
           platform::AngleAxis(-8.0f, platform::vec3::right));  // rail
    // The negative angle tips the top of the fork back and its foot forward. From the centre at y
    // 0.62, z 0.58 and a half length of 0.36, the foot lands near y 0.29, z 0.73, close to the
    // front wheel's centre at 0.31 and 0.71, and the top near y 0.95, z 0.43, just under the bars.
    // These numbers are not derived from kWheelBase or kWheelRadius, so a change there means
    // adjusting them too.
    const Quaternion rake = platform::AngleAxis(-24.0f, platform::vec3::right);
    for (const float x : {-0.09f, 0.09f}) {
        addBox(b, {x, 0.62f, 0.58f}, {0.04f, 0.72f, 0.04f}, kChrome, rake);  // fork
    }
    addBox(b, {0.0f, kBarsHeight, kBarsZ}, {kBarsWidth, 0.04f, 0.04f}, kDark);  // bars
    addBox(b, {0.0f, 0.32f, -0.42f}, {0.06f, 0.06f, 0.6f}, kChrome);            // exhaust
    for (const float x : {-0.2f, 0.2f}) {
        addBox(b, {x, 0.3f, -0.03f}, {0.14f, 0.03f, 0.04f}, kChrome);  // foot peg
    }
    return b.share("bike frame");
}

// The offset goes into the mesh itself, so the lamp's object can sit at the frame's origin. Mind
// the order of the parameters: z comes before y.
std::shared_ptr<platform::Mesh> lampMesh(float z, float y) {
    platform::MeshBuilder b;
    addBox(b, {0.0f, y, z}, {0.16f, 0.12f, 0.05f}, platform::colors::white);
    return b.share("bike lamp");
}

std::shared_ptr<platform::Mesh> wreckMesh() {
    platform::MeshBuilder b;
    addBox(b, {0.0f, 0.2f, 0.0f}, {0.35f, 0.3f, 1.6f}, burnt(0.25f));
    addBox(b, {0.12f, 0.5f, 0.15f}, {0.3f, 0.2f, 0.5f}, burnt(0.1f));
    return b.share("bike wreck");
}

// Covers only what the controller and the wheels take from the blueprint; mass, hit points,
// colours and camera framing are applied in buildBike.
void tune(platform::BikeController& controller, platform::RaycastVehicle& wheels,
          const BikeBlueprint& s) {
    controller.driveTrain.engine = s.engine;
    controller.driveTrain.gearbox = s.gearbox;
    controller.steering = s.steering;
    controller.chassis = s.chassis;
    controller.maxLean = s.maxLean;
    controller.leanSpeed = s.leanSpeed;
    controller.leanRate = s.leanRate;
    controller.standLean = s.standLean;
    controller.balanceStiffness = s.balanceStiffness;
    controller.balanceDamping = s.balanceDamping;
    controller.wheelieDrive = s.wheelieDrive;
    controller.antiSquat = s.antiSquat;
    controller.idlePitch = s.idlePitch;
    controller.maxPitch = s.maxPitch;
    wheels.suspension = s.suspension;
}

void addWheels(GameObject& root, platform::RaycastVehicle& wheels) {
    const auto mesh = wheelMesh(kWheelRadius, 0.14f);
    // The front wheel goes in first, so it has index 0 and the rear wheel index 1. They stand at z
    // 0.71 and -0.71, and the sign of z alone decides their roles: the front one steers, the rear
    // one is driven and takes the handbrake.
    for (const float z : {kWheelBase * 0.5f, -kWheelBase * 0.5f}) {
        platform::WheelSettings wheel;
        wheel.radius = kWheelRadius;
        wheel.connection = {0.0f, 0.0f, z};
        wheel.steered = z > 0.0f;
        wheel.driven = wheel.handbrake = z < 0.0f;
        GameObject& model = addModel(root, z > 0.0f ? "Wheel Front" : "Wheel Rear",
                                     {0.0f, kWheelRadius, z}, mesh, vehicleMaterials().paint);
        wheel.visual = &model.transform();
        wheels.wheels.push_back(wheel);
    }
    // Until this pass the connection heights are a placeholder 0. It runs once both wheels are in
    // the list, and it needs the blueprint's suspension to be in place already.
    for (platform::WheelSettings& wheel : wheels.wheels) {
        wheel.connection.y = wheels.restingConnectionHeight(wheel.radius, wheel.suspensionRest);
    }
}

void addRider(platform::World& world, GameObject& frame, BikeParts& parts, std::uint32_t seed) {
    // Dereferences the sit point, so buildBike must have created it before calling this.
    parts.driver = seatDriver(world, *parts.sitPoint, seed, DriverSeat::saddle);
    // What a shot at the rider hits: a trigger tagged as a person, on the leaning frame.
    GameObject& hit = addPoint(frame, "Rider Hit Box", {0.0f, kSeatHeight + 0.45f, kSeatZ});
    hit.setTag("Human");
    // Half of the 0.9 height equals the 0.45 added to the box's centre, so the box begins exactly
    // at the seat and spans heights 0.82 to 1.72.
    hit.AddComponent<platform::BoxCollider>(Vector3(0.5f, 0.9f, 0.45f)).setIsTrigger(true);
    parts.riderHitBox = &hit;
}

}  // namespace

BikeParts buildBike(platform::World& world, const Vector3& position, const Quaternion& rotation,
                    const BikeBuild& build) {
    const BikeBlueprint s = build.tuning ? build.tuning->bike : bikeBlueprint();
    BikeParts parts;
    GameObject& root = world.CreateGameObject("Motorbike");
    root.SetActive(false);  // everything wakes together, after the finishing hook
    root.setTag("Vehicle");
    root.setLayer(kVehicleLayer);
    root.transform().SetPositionAndRotation(position, rotation);
    parts.root = &root;

    // The underside is at 0.6 - 0.35 = 0.25 above the ground, which leaves the space below to the
    // ray-cast wheels.
    root.AddComponent<platform::BoxCollider>(Vector3(0.45f, 0.7f, 1.9f), Vector3(0.0f, 0.6f, 0.0f));
    auto& body = root.AddComponent<platform::Rigidbody>();
    body.setMass(s.mass);
    body.setAngularDrag(0.6f);
    body.setInterpolation(platform::RigidbodyInterpolation::Interpolate);
    parts.body = &body;

    // The test for an empty list also guards the remainder, which would otherwise divide by zero.
    // With the three built-in colours, seed 4 gives index 1, the red one.
    const Color paint =
        s.colours.empty() ? platform::colors::white : s.colours[build.seed % s.colours.size()];
    GameObject& look = addPoint(root, "Bike Body", platform::vec3::zero);
    GameObject& frame =
        addModel(look, "Frame", platform::vec3::zero, frameMesh(paint), vehicleMaterials().paint);
    addModel(frame, "Headlamp", platform::vec3::zero, lampMesh(0.72f, 0.9f),
             vehicleMaterials().headlamp);
    addModel(frame, "Tail Lamp", platform::vec3::zero, lampMesh(-0.86f, 0.74f),
             vehicleMaterials().taillamp);

    auto& wheels = root.AddComponent<platform::RaycastVehicle>();
    auto& controller = root.AddComponent<platform::BikeController>();
    // The controller leans this transform, and the lamps, sit point, grips and rider's hit box
    // follow because they are its children. The root, with the collider and the rigid body, is not
    // under it.
    controller.leanPivot = &frame.transform();
    tune(controller, wheels, s);  // the springs first: the wheels are placed for their sag
    addWheels(look, wheels);
    parts.wheels = &wheels;
    parts.controller = &controller;

    parts.sitPoint =
        &addPoint(frame, "Sit Point", {0.0f, kSeatHeight - kSeatedHipsHeight * 0.75f, kSeatZ})
             .transform();
    // Whoever sits on the saddle, the traffic's rider or the player, takes the grips.
    auto& grips = parts.sitPoint->gameObject().AddComponent<HandHolds>();
    grips.left = &addPoint(frame, "Grip.L", {-kGripX, kBarsHeight, kBarsZ}).transform();
    grips.right = &addPoint(frame, "Grip.R", {kGripX, kBarsHeight, kBarsZ}).transform();
    // Attached to the root instead of the frame, so the place for getting on does not swing with
    // the lean.
    GameObject& handle = addPoint(root, "Handle Trigger", {-0.95f, 0.0f, 0.0f});
    addDoorZone(handle, {1.2f, 2.0f, 2.0f});
    parts.handleTrigger = &handle.transform();

    platform::AudioSystem* audio = world.services().find<platform::AudioSystem>();
    parts.engineSound = &addEngineSound(root, audio);
    controller.engineSound = parts.engineSound;
    // A world without an audio system still gets a bike; its list of death sounds is then left as
    // it was.
    if (audio) {
        parts.deathSoundClips = {audio->clip("hit.wav")};
    }

    CameraViewParts& views = parts.cameraViewSetting;
    views.distance = s.cameraDistance;
    views.height = s.cameraHeight;
    views.Angle = s.cameraAngle;
    // The bike's "bonnet" view is the rider's own: just in front of and above the eyes, where
    // the bars and the lamp are out of sight below, not inside the rider's chest.
    views.cameraViews =
        cameraViewPoints(root, views.distance, views.height, kRiderViewHeight + 0.1f, kRiderViewZ);

    // This is the parent of both the frame and the wheels, so the damage code gets the whole
    // visible bike through one object.
    parts.damage.carBody = &look;
    addDamageEffects(root, {0.0f, 0.6f, 0.1f}, 0.5f, parts.damage);
    addWreck(root, wreckMesh(), Vector3(0.4f, 0.5f, 1.7f), Vector3(0.0f, 0.25f, 0.0f),
             parts.damage);

    auto& status = root.AddComponent<game::StatusInGame>();
    status.hp = s.hitPoints;
    parts.status = &status;
    if (build.withTraffic) {
        root.AddComponent<platform::TrafficVehicle>();
    }
    if (build.withDriver) {
        addRider(world, frame, parts, build.seed);
    }
    // Runs while the root is still inactive, so components the hook adds or changes wake with the
    // rest. The driver and rider hit box are filled in by now only if withDriver was set, and
    // parts.traffic is not filled in yet.
    if (build.finish) {
        build.finish(parts);
    }
    // Looked up after the hook rather than kept from the withTraffic branch, so that a
    // TrafficVehicle added by the hook is reported too.
    parts.traffic = root.GetComponent<platform::TrafficVehicle>();
    root.SetActive(true);
    return parts;
}

platform::Prefab bikePrefab(BikeBuild build) {
    // Held through a shared pointer so that copies of the prefab's function draw from one running
    // count instead of each starting again at build.seed.
    auto counter = std::make_shared<std::uint32_t>(build.seed);
    return platform::Prefab("Motorbike", [build, counter](platform::World& world) -> GameObject& {
        BikeBuild copy = build;
        // Post-increment gives the first bike build.seed itself. Starting from 0 with three
        // colours, the bikes get colours 0, 1, 2 and then 0 again.
        copy.seed = (*counter)++;
        return *buildBike(world, platform::vec3::zero, platform::kIdentity, copy).root;
    });
}

}  // namespace scenes
