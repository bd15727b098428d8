/*
 * Builds complete cars out of boxes and cylinders, sized by a CarBlueprint. buildCar and
 * buildStoryCar choose a blueprint and a paint; assemble then creates an inactive root, adds
 * colliders, meshes, wheels, controller, seats, sounds and damage parts, runs the hooks and only
 * then activates it. The helpers record what they create in a CarParts, and some read what earlier
 * ones stored there, so their order in assemble matters. Meshes come from a cache shared by cars
 * of the same name and paint. carPrefab wraps buildCar for spawners and steps the seed with each
 * copy.
 */
#include "scenes/vehicles/Cars.h"

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "scenes/gameplay/GameplayLayers.h"
#include "scenes/vehicles/CarBlueprints.h"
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

const Color kGlass{0.1f, 0.14f, 0.18f, 1.0f};
const Color kTrim{0.12f, 0.12f, 0.13f, 1.0f};
const Color kStoryColour{0.12f, 0.3f, 0.2f, 1.0f};

// Door sizes: the front doors run back from the windscreen base.
constexpr float kDoorLength = 1.05f;
constexpr float kDoorThickness = 0.05f;
float cabinTop(const CarBlueprint& s) {
    return s.bodyTop + s.cabinHeight;
}

// Places a box by its centre, so callers add half a size to an edge: a body from 0.32 to 0.98 m
// high is centred at 0.65.
void addBox(platform::MeshBuilder& builder, const Vector3& centre, const Vector3& size,
            const Color& color) {
    builder.add(platform::primitives::box(size), centre, platform::kIdentity, platform::vec3::one,
                color);
}

// The intact body: panels, glasshouse, roof, bumpers; one mesh in vertex colours.
std::shared_ptr<platform::Mesh> bodyMesh(const CarBlueprint& s, const Color& paint) {
    platform::MeshBuilder b;
    const float bodyHeight = s.bodyTop - s.bodyBottom;
    addBox(b, {0.0f, s.bodyBottom + bodyHeight * 0.5f, 0.0f}, {s.width, bodyHeight, s.length},
           paint);
    const float cabinLength = s.cabinFront - s.cabinBack;
    const float cabinMid = (s.cabinFront + s.cabinBack) * 0.5f;
    const float cabinWidth = s.width - 2.0f * s.cabinInset;
    if (s.tallBox) {
        // A van: a load box in paint behind a glazed cab.
        const float cab = 0.85f;
        const float boxLength = cabinLength - cab;
        addBox(b, {0.0f, s.bodyTop + s.cabinHeight * 0.5f, s.cabinBack + boxLength * 0.5f},
               {cabinWidth, s.cabinHeight, boxLength}, paint);
        // Centring at half the height factor, 0.45 for 0.9, keeps the glass standing on the waist
        // line. The built-in van's cabin is 3.7 m long, so the load box takes the rear 2.85 m and
        // the cab the front 0.85 m.
        addBox(b, {0.0f, s.bodyTop + s.cabinHeight * 0.45f, s.cabinFront - cab * 0.5f},
               {cabinWidth - 0.02f, s.cabinHeight * 0.9f, cab}, kGlass);
    } else {
        addBox(b, {0.0f, s.bodyTop + s.cabinHeight * 0.46f, cabinMid},
               {cabinWidth, s.cabinHeight * 0.92f, cabinLength}, kGlass);
    }
    // The slab reaches from 6.5 cm below the cabin top to 0.5 cm above it. On the hatchback the
    // glass stops 5 cm below the top (8% of 0.62 m), so the two overlap and no gap shows under the
    // roof.
    addBox(b, {0.0f, cabinTop(s) - 0.03f, cabinMid},
           {cabinWidth + 0.02f, 0.07f, cabinLength - 0.06f}, paint);
    // The floor pan between the axles, below the body's underside.
    addBox(b, {0.0f, s.bodyBottom - 0.05f, 0.0f},
           {s.width - 0.3f, 0.1f, s.wheelBase - 2.0f * s.wheelRadius - 0.12f}, kTrim);
    // The bumpers reach 9 cm past each end of the body, so the visible car is longer than the box
    // collider that assemble makes from the blueprint's length.
    for (const float end : {1.0f, -1.0f}) {
        addBox(b, {0.0f, s.bodyBottom + 0.12f, end * (s.length * 0.5f + 0.03f)},
               {s.width + 0.04f, 0.17f, 0.12f}, kTrim);
    }
    // Grille and a dark sill line along each side.
    addBox(b, {0.0f, s.bodyTop - 0.22f, s.length * 0.5f + 0.005f}, {s.width * 0.5f, 0.16f, 0.02f},
           kTrim);
    for (const float side : {1.0f, -1.0f}) {
        addBox(b, {side * (s.width * 0.5f + 0.005f), s.bodyBottom + 0.05f, 0.0f},
               {0.02f, 0.1f, s.length * 0.8f}, kTrim);
    }
    if (s.roofSign) {
        addBox(b, {0.0f, cabinTop(s) + 0.1f, cabinMid}, {0.62f, 0.16f, 0.24f},
               Color{0.98f, 0.95f, 0.7f, 1.0f});
    }
    return b.share(std::string(s.name) + " body");
}

// Makes the lamp pair for one end, with z as the position of the lamps' centre. Both ends use the
// same white boxes; assemble tells headlamps from tail lamps by the material it gives each mesh.
std::shared_ptr<platform::Mesh> lampMesh(const CarBlueprint& s, float z) {
    platform::MeshBuilder b;
    for (const float side : {1.0f, -1.0f}) {
        addBox(b, {side * (s.width * 0.5f - 0.28f), s.bodyTop - 0.16f, z}, {0.32f, 0.12f, 0.04f},
               platform::colors::white);
    }
    return b.share("lamps");
}

// Builds the door around its hinge: the origin is the lower front corner, the panel runs back
// along -z, and outward is -1 for the left side and 1 for the right. Turning the door's transform
// about y therefore swings it open with no further offset.
std::shared_ptr<platform::Mesh> doorMesh(const CarBlueprint& s, const Color& paint, float outward) {
    platform::MeshBuilder b;
    // On the hatchback this is 0.98 - 0.32 - 0.1 = 0.56 m. addDoors hangs the door 5 cm above the
    // body's underside, so the panel runs from 0.37 to 0.93 m and ends 5 cm short of the waist
    // line.
    const float lower = s.bodyTop - s.bodyBottom - 0.1f;
    addBox(b, {outward * kDoorThickness * 0.5f, lower * 0.5f, -kDoorLength * 0.5f},
           {kDoorThickness, lower, kDoorLength}, paint);
    // The door's window lies in the glasshouse's side, inside the body's flank.
    const float window = s.cabinHeight * 0.78f;
    // With an inset of 0.08 the pane's centre is 5.5 cm inward of the flank, which leaves it 1 to
    // 4 cm outside the glasshouse instead of hidden within it.
    addBox(b,
           {outward * (kDoorThickness * 0.5f - s.cabinInset), lower + window * 0.5f + 0.1f,
            -kDoorLength * 0.5f},
           {kDoorThickness * 0.6f, window, kDoorLength - 0.08f}, kGlass);
    addBox(b, {outward * (kDoorThickness + 0.01f), lower * 0.75f, -kDoorLength + 0.18f},
           {0.02f, 0.04f, 0.16f}, kTrim);
    return b.share("door");
}

// The burnt shell: the body and cabin in ash and soot, sagged onto its rims.
std::shared_ptr<platform::Mesh> wreckMesh(const CarBlueprint& s) {
    platform::MeshBuilder b;
    const float sag = 0.12f;
    const float bodyHeight = s.bodyTop - s.bodyBottom;
    addBox(b, {0.0f, s.bodyBottom - sag + bodyHeight * 0.5f, 0.0f},
           {s.width * 0.98f, bodyHeight, s.length * 0.98f}, burnt(0.35f));
    const float cabinLength = s.cabinFront - s.cabinBack;
    addBox(b, {0.0f, s.bodyTop - sag + s.cabinHeight * 0.45f, (s.cabinFront + s.cabinBack) * 0.5f},
           {s.width - 2.0f * s.cabinInset, s.cabinHeight * 0.9f, cabinLength}, burnt(0.1f));
    // A quarter turn about z lays the cylinder's y axis along x, across the car. Using 0.7 of the
    // wheel radius for both the rim and its height keeps the rim touching the ground.
    const Quaternion axle = platform::AngleAxis(90.0f, platform::vec3::forward);
    for (const float z : {s.wheelBase * 0.5f, -s.wheelBase * 0.5f}) {
        for (const float x : {s.track * 0.5f, -s.track * 0.5f}) {
            b.add(platform::primitives::cylinder(s.wheelRadius * 0.7f, 0.2f, 10),
                  {x, s.wheelRadius * 0.7f, z}, axle, platform::vec3::one, burnt(0.2f));
        }
    }
    return b.share(std::string(s.name) + " wreck");
}

// Meshes of one type in one colour, made once and shared by every such car.
struct CarMeshes {
    std::shared_ptr<platform::Mesh> body, headlamps, taillamps, doorLeft, doorRight, wheel, wreck;
};

const CarMeshes& meshesFor(const CarBlueprint& s, const Color& paint) {
    // The key holds the name and the paint's red, green and blue, compared exactly, but no sizes:
    // one name has to stand for one shape while the program runs. The cache's own shared pointers
    // keep the meshes alive after the last car using them is gone.
    static std::map<std::pair<std::string, std::tuple<float, float, float>>, CarMeshes> cache;
    const auto key =
        std::make_pair(std::string(s.name), std::make_tuple(paint.r, paint.g, paint.b));
    auto found = cache.find(key);
    if (found != cache.end()) {
        return found->second;
    }
    CarMeshes m;
    m.body = bodyMesh(s, paint);
    m.headlamps = lampMesh(s, s.length * 0.5f + 0.01f);
    m.taillamps = lampMesh(s, -s.length * 0.5f - 0.01f);
    m.doorLeft = doorMesh(s, paint, -1.0f);
    m.doorRight = doorMesh(s, paint, 1.0f);
    m.wheel = wheelMesh(s.wheelRadius, 0.22f);
    m.wreck = wreckMesh(s);
    // References into a std::map survive later insertions, so the one returned here stays valid
    // while other cars are added.
    return cache.emplace(key, std::move(m)).first->second;
}

// Creates the wheels front to rear and left to right, matching the order of the names, each with a
// physics setting that points at its visible model. The front pair steers; the rear pair drives
// and takes the handbrake, whatever the blueprint.
void addWheels(GameObject& bodyLook, const CarBlueprint& s, const CarMeshes& meshes,
               platform::RaycastVehicle& wheels) {
    wheels.suspension = s.suspension;
    const char* names[] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    int i = 0;
    for (const float z : {s.wheelBase * 0.5f, -s.wheelBase * 0.5f}) {
        for (const float x : {-s.track * 0.5f, s.track * 0.5f}) {
            platform::WheelSettings wheel;
            wheel.radius = s.wheelRadius;
            // The height is a placeholder, since the resting height depends on the full set of
            // wheels; the last loop fills it in.
            wheel.connection = {x, 0.0f, z};
            wheel.steered = z > 0.0f;
            wheel.driven = wheel.handbrake = z < 0.0f;
            GameObject& model = addModel(bodyLook, names[i++], {x, s.wheelRadius, z}, meshes.wheel,
                                         vehicleMaterials().paint);
            wheel.visual = &model.transform();
            wheels.wheels.push_back(wheel);
        }
    }
    // With every wheel in, the settled compression is known: rest on the ground.
    for (platform::WheelSettings& wheel : wheels.wheels) {
        wheel.connection.y = wheels.restingConnectionHeight(wheel.radius, wheel.suspensionRest);
    }
}

// Hangs both doors under the body look rather than the root, so switching the look off hides them
// with it. addSounds reads parts.door, so this has to run first.
void addDoors(GameObject& bodyLook, const CarBlueprint& s, const CarMeshes& meshes,
              CarParts& parts) {
    const float front = s.cabinFront - 0.05f;
    const float hingeY = s.bodyBottom + 0.05f;
    GameObject& left = addPoint(bodyLook, "Door", {-s.width * 0.5f, hingeY, front});
    left.AddComponent<platform::MeshRenderer>(meshes.doorLeft, vehicleMaterials().paint);
    GameObject& right = addPoint(bodyLook, "Door 2nd", {s.width * 0.5f, hingeY, front});
    right.AddComponent<platform::MeshRenderer>(meshes.doorRight, vehicleMaterials().paint);
    parts.door = &left.transform();
    parts.door2nd = &right.transform();
}

void addSeats(GameObject& root, const CarBlueprint& s, CarParts& parts) {
    // A seated figure's feet sit a little below its root: this puts them on the floor pan and
    // its head under the roof. A van's cab floor is higher.
    const float y = s.bodyBottom - 0.03f + (s.tallBox ? 0.2f : 0.0f);
    parts.sitPoint = &addPoint(root, "Sit Point", {s.seatX, y, s.seatZ}).transform();
    parts.sitPoint2 = &addPoint(root, "Sit Point 2nd", {-s.seatX, y, s.seatZ}).transform();

    // Where one stands to get in: in the opening between the body and the door swung out
    // to 45 degrees, toward the door's free end.
    const float standZ = s.cabinFront - 0.05f - kDoorLength * 0.75f;
    // On the hatchback the point is 0.87 + 0.42 = 1.29 m across and 0.45 - 0.05 - 0.7875 = -0.39 m
    // along.
    const float out = s.width * 0.5f + 0.42f;
    GameObject& handle = addPoint(root, "Handle Trigger", {-out, 0.0f, standZ});
    addDoorZone(handle, {1.2f, 2.0f, 1.8f});
    parts.handleTrigger = &handle.transform();
    // A plain point without the door zone of the driver's side; buildStoryCar takes its position
    // for the passenger zone.
    parts.handleTrigger2 = &addPoint(root, "Handle Trigger 2nd", {out, 0.0f, standZ}).transform();
}

void addCameraViews(GameObject& root, const CarBlueprint& s, CarParts& parts) {
    CameraViewParts& views = parts.cameraViewSetting;
    views.distance = s.cameraDistance;
    views.height = s.cameraHeight;
    views.Angle = s.cameraAngle;
    views.cameraViews =
        cameraViewPoints(root, s.cameraDistance, s.cameraHeight, cabinTop(s), s.cabinFront + 0.3f);
}

// Works without an AudioSystem: the sources are still created and linked, but the door and death
// clips stay unset. Both parts.controller and parts.door must be set before the call.
void addSounds(GameObject& root, CarParts& parts) {
    platform::AudioSystem* audio = root.world().services().find<platform::AudioSystem>();
    platform::CarController& controller = *parts.controller;
    parts.engineSound = &addEngineSound(root, audio);
    controller.engineSound = parts.engineSound;
    auto& door = parts.door->gameObject().AddComponent<platform::AudioSource>();
    door.playOnAwake = false;
    parts.doorSound = &door;
    controller.doorSound = &door;
    if (audio) {
        controller.openDoorClip = audio->clip("door_open.wav");
        controller.closeDoorClip = audio->clip("door_close.wav");
        parts.deathSoundClips = {audio->clip("hit.wav")};
    }
}

// Suspension is not set here; addWheels gives it to the RaycastVehicle.
void tune(platform::CarController& controller, const CarBlueprint& s) {
    controller.driveTrain.engine = s.engine;
    controller.driveTrain.gearbox = s.gearbox;
    controller.steering = s.steering;
    controller.chassis = s.chassis;
}

CarParts assemble(platform::World& world, const CarBlueprint& s, const Color& paint,
                  const Vector3& position, const Quaternion& rotation, const CarBuild& build,
                  const char* tag, const std::function<void(CarParts&)>& extras = {}) {
    CarParts parts;
    GameObject& root = world.CreateGameObject(s.name);
    root.SetActive(false);  // everything wakes together, after the finishing hook
    root.setTag(tag);
    root.setLayer(kVehicleLayer);
    root.transform().SetPositionAndRotation(position, rotation);
    parts.root = &root;

    const float bodyHeight = s.bodyTop - s.bodyBottom;
    // Two boxes follow the silhouette, one up to the waist line and one for the cabin, so the
    // space above bonnet and boot stays free.
    root.AddComponent<platform::BoxCollider>(Vector3(s.width, bodyHeight, s.length),
                                             Vector3(0.0f, s.bodyBottom + bodyHeight * 0.5f, 0.0f));
    root.AddComponent<platform::BoxCollider>(
        Vector3(s.width - 2.0f * s.cabinInset, s.cabinHeight, s.cabinFront - s.cabinBack),
        Vector3(0.0f, s.bodyTop + s.cabinHeight * 0.5f, (s.cabinFront + s.cabinBack) * 0.5f));
    auto& body = root.AddComponent<platform::Rigidbody>();
    body.setMass(s.mass);
    body.setAngularDrag(0.4f);
    body.setInterpolation(platform::RigidbodyInterpolation::Interpolate);
    parts.body = &body;

    const CarMeshes& meshes = meshesFor(s, paint);
    GameObject& look =
        addModel(root, "Car Body", platform::vec3::zero, meshes.body, vehicleMaterials().paint);
    addModel(look, "Headlamps", platform::vec3::zero, meshes.headlamps,
             vehicleMaterials().headlamp);
    addModel(look, "Tail Lamps", platform::vec3::zero, meshes.taillamps,
             vehicleMaterials().taillamp);
    addDoors(look, s, meshes, parts);

    auto& wheels = root.AddComponent<platform::RaycastVehicle>();
    addWheels(look, s, meshes, wheels);
    parts.wheels = &wheels;
    auto& controller = root.AddComponent<platform::CarController>();
    tune(controller, s);
    parts.controller = &controller;

    addSeats(root, s, parts);
    addSounds(root, parts);
    addCameraViews(root, s, parts);

    parts.damage.carBody = &look;
    addDamageEffects(root, {0.0f, s.bodyTop + 0.05f, s.length * 0.5f - 0.6f}, 1.0f, parts.damage);
    // The collider is lowered by the same 0.12 m as the wreck mesh. For the hatchback it is 1.156
    // m high and centred at 0.32 + 0.578 - 0.12 = 0.778, so it starts at 0.20 m, level with the
    // sagged underside.
    addWreck(root, meshes.wreck, Vector3(s.width, bodyHeight + s.cabinHeight * 0.8f, s.length),
             Vector3(0.0f, s.bodyBottom + (bodyHeight + s.cabinHeight * 0.8f) * 0.5f - 0.12f, 0.0f),
             parts.damage);

    auto& status = root.AddComponent<game::StatusInGame>();
    status.hp = s.hitPoints;
    parts.status = &status;
    if (build.withTraffic) {
        root.AddComponent<platform::TrafficVehicle>();
    }
    if (build.withDriver) {
        parts.driver = seatDriver(world, *parts.sitPoint, build.seed);
    }
    // The extras go first so that the caller's finish hook finds them in parts; both run while the
    // root is still inactive.
    if (extras) {
        extras(parts);
    }
    if (build.finish) {
        build.finish(parts);
    }
    // Looked up after the hooks, so a traffic component added in finish is picked up even when
    // withTraffic is false.
    parts.traffic = root.GetComponent<platform::TrafficVehicle>();
    root.SetActive(true);
    return parts;
}

// Wraps the seed round the colour list: seed 5 with four colours gives index 1. The empty test
// guards the modulo, since dividing by zero is undefined.
Color paintFor(const CarBlueprint& s, std::uint32_t seed) {
    return s.colours.empty() ? platform::colors::white : s.colours[seed % s.colours.size()];
}

}  // namespace

const char* carTypeName(CarType type) {
    return carBlueprint(type).name;
}

CarParts buildCar(platform::World& world, CarType type, const Vector3& position,
                  const Quaternion& rotation, const CarBuild& build) {
    const CarBlueprint& blueprint = build.tuning ? build.tuning->car(type) : carBlueprint(type);
    return assemble(world, blueprint, paintFor(blueprint, build.seed), position, rotation, build,
                    "Vehicle");
}

CarParts buildStoryCar(platform::World& world, const Vector3& position, const Quaternion& rotation,
                       const CarBuild& build) {
    CarBuild story = build;
    // The caller's driver choice is overridden, while its traffic flag and finish hook still
    // apply. The paint is fixed too, so the seed does not pick a colour.
    story.withDriver = false;
    const CarBlueprint& s =
        build.tuning ? build.tuning->car(CarType::Saloon) : carBlueprint(CarType::Saloon);
    // The lambda may hold s by reference because assemble runs it before returning, after addSeats
    // has set handleTrigger2. With the built-in saloon the boxes go to z = -1.25 - 0.55 = -1.8,
    // between the cabin and the body's rear at -2.375.
    CarParts parts = assemble(
        world, s, kStoryColour, position, rotation, story, "P_Vehicle", [&s](CarParts& car) {
            GameObject& root = *car.root;
            car.passengerSitPoint = &addPassengerZone(root, car.handleTrigger2->localPosition());
            car.weaponBoxes = &addWeaponBoxes(root, {0.0f, s.bodyTop, s.cabinBack - 0.55f});
        });
    // Renamed last, so the hooks still see the blueprint's name on the root.
    parts.root->setName("Story Car");
    return parts;
}

platform::Prefab carPrefab(CarType type, CarBuild build) {
    // Held by pointer so that copies of the function below count on together instead of each
    // restarting from the same seed. From seed 0, built-in hatchbacks take colours 0, 1, 2, 3 and
    // then 0 again.
    auto counter = std::make_shared<std::uint32_t>(build.seed);
    return platform::Prefab(
        carTypeName(type), [type, build, counter](platform::World& world) -> GameObject& {
            CarBuild copy = build;
            copy.seed = (*counter)++;
            // Each copy is built and woken at the world origin; placing it is left to whoever runs
            // the template.
            return *buildCar(world, type, platform::vec3::zero, platform::kIdentity, copy).root;
        });
}

}  // namespace scenes
