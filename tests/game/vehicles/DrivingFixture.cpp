/*
 * Sets up a world in which a player can walk up to vehicles and take them. The constructor
 * installs the services first and then creates the game state, cameras and player, wiring them to
 * each other by raw pointers into the world. Cars and bikes share one builder for the body, door
 * zone, seat and optional driver, and then add their own component pointing at those parts. Key
 * changes are queued and reach the input service only when the next frame's input phase runs, so a
 * test must step after pressing a key.
 */
#include "tests/game/vehicles/DrivingFixture.h"

#include <cmath>
#include <filesystem>

#include "platform/anim/AnimatorSystem.h"
#include "platform/anim/ControllerFile.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"

namespace driving_testing {
namespace {

constexpr int kTriggerLayer = 2;

// The static local loads the file once per process, and every later fixture shares the same
// read-only controller.
std::shared_ptr<const platform::AnimatorController> playerController() {
    static const auto controller =
        platform::loadAnimatorController(std::filesystem::path(KC_SOURCE_DIR) /
                                         "assets/animators/player.json")
            .controller;
    return controller;
}

platform::GameObject& point(platform::World& world, const std::string& name,
                            platform::GameObject& parent, const platform::Vector3& at) {
    // Parented first, so `at` is an offset from the parent: the handle at x -1.5 on a vehicle at x
    // 5 ends up at x 3.5.
    platform::GameObject& object = world.CreateGameObject(name, &parent.transform());
    object.transform().setLocalPosition(at);
    return object;
}

}  // namespace

DrivingFixture::DrivingFixture() : physics(platform::PhysicsWorld::install(world)) {
    input = &world.services().emplace<platform::Input>();
    // The frame has to begin before the queued events are applied, so that they count as this
    // frame's changes. Clearing the queue afterwards applies each change once; a held key stays
    // down because no release was queued.
    world.addHook(platform::FramePhase::Input, [this] {
        input->beginFrame();
        for (auto& event : events_) {
            event(*input);
        }
        events_.clear();
    });
    // Installed before the player gets its Animator, since an animator in a world without this
    // system does not advance.
    platform::installAnimatorSystem(world);
    platform::installAudioSystem(world, platform::AudioOutput::Silent);

    control = &world.CreateGameObject("GameControl").AddComponent<game::GameControl>();
    control->controlMode = game::ControlMode::simple;
    getInButton = &world.CreateGameObject("GetInVehicle");
    getInButton->SetActive(false);
    control->getInVehicle = getInButton;

    platform::GameObject& camera = world.CreateGameObject("Main Camera");
    camera.setTag("MainCamera");
    camera.AddComponent<platform::Camera>();
    followCamera = &camera.AddComponent<game::PlayerCamera>();
    chaseCamera = &camera.AddComponent<game::VehicleCamera>();
    // Both camera components sit on one object. The test starts on foot, so only the follow camera
    // is left enabled.
    chaseCamera->setEnabled(false);
    registry = &world.CreateGameObject("AIContoller").AddComponent<game::AIContoller>();
    registry->playerCamera = followCamera;
    registry->vehicleCamera = chaseCamera;

    player = &world.CreateGameObject("Player");
    player->setTag("Player");
    // Inside the door zone of a vehicle placed at the origin, which spans x -2.1 to -0.9 and z
    // -0.9 to 0.9.
    player->transform().setPosition({-1.0f, 0.0f, 0.3f});
    body = &player->AddComponent<platform::Rigidbody>();
    body->setUseGravity(false);
    // Centred at 0.9, half of the 1.8 height, so the capsule's lower end rests at the player's
    // origin.
    capsule = &player->AddComponent<platform::CapsuleCollider>(0.3f, 1.8f,
                                                               platform::Vector3(0.0f, 0.9f, 0.0f));
    animator = &player->AddComponent<platform::Animator>(playerController());
    headLook = &player->AddComponent<platform::HeadLook>();
    drive = &player->AddComponent<game::DriveVehicle>();
    drive->characterComponents.myRigidbody = body;
    drive->characterComponents.myCollider = capsule;
}

DrivingFixture::Vehicle DrivingFixture::vehicle(const std::string& name,
                                                const platform::Vector3& at, bool withDriver,
                                                const std::string& tag) {
    Vehicle v;
    v.root = &world.CreateGameObject(name);
    v.root->setTag(tag);
    v.root->transform().setPosition(at);
    auto& rb = v.root->AddComponent<platform::Rigidbody>();
    rb.setIsKinematic(true);
    v.status = &v.root->AddComponent<game::StatusInGame>();
    v.traffic = &v.root->AddComponent<game::AIVehicle>();
    // The status has to agree with whether a driver is created below.
    v.traffic->vehicleStatus = withDriver ? game::VehicleStatus::AI : game::VehicleStatus::EmptyOff;
    platform::GameObject& handle = point(world, "Handle Trigger", *v.root, {-1.5f, 0.0f, 0.0f});
    handle.setTag("HandleTrigger");
    handle.setLayer(kTriggerLayer);
    // Centred 1 m up with a height of 2 m, so the zone reaches from the vehicle's origin level
    // upwards.
    v.doorZone = &handle.AddComponent<platform::BoxCollider>(platform::Vector3(1.2f, 2.0f, 1.8f),
                                                             platform::Vector3(0, 1.0f, 0));
    v.doorZone->setIsTrigger(true);
    v.handle = &handle.transform();
    v.seat = &point(world, "Sit Point", *v.root, {-0.4f, 0.3f, 0.0f}).transform();
    // A child of the seat, so the driver moves with the vehicle. The body is kinematic and the
    // capsule disabled, which keeps physics from pushing the driver out of place. Without a driver
    // the pointer stays null, and car() and bike() test for that.
    if (withDriver) {
        v.driver = &world.CreateGameObject("Driver", v.seat);
        auto& driverBody = v.driver->AddComponent<platform::Rigidbody>();
        driverBody.setIsKinematic(true);
        driverBody.setUseGravity(false);
        v.driver->AddComponent<platform::CapsuleCollider>(0.3f, 1.8f).setEnabled(false);
        v.driver->AddComponent<platform::AudioSource>();
    }
    return v;
}

DrivingFixture::Vehicle DrivingFixture::car(const platform::Vector3& at, bool withDriver,
                                            const std::string& tag) {
    Vehicle v = vehicle("Car", at, withDriver, tag);
    v.door = &point(world, "Door", *v.root, {-0.9f, 0.3f, 0.6f}).transform();
    v.car = &v.root->AddComponent<game::CarComponents>();
    v.car->handleTrigger = v.handle;
    v.car->door = v.door;
    v.car->sitPoint = v.seat;
    v.car->cameraViewSetting.distance = 6.5f;
    v.car->cameraViewSetting.height = 1.8f;
    v.car->cameraViewSetting.Angle = 14.0f;
    v.car->cameraViewSetting.cameraViews = {v.handle, v.seat};
    if (v.driver) {
        v.car->driver = &v.driver->transform();
        // 44100 zero samples at 44100 Hz in one channel make one second of silence.
        v.car->deathSoundClips = {
            platform::AudioClip::fromSamples("cry", std::vector<std::int16_t>(44100, 0), 44100, 1)};
    }
    return v;
}

DrivingFixture::Vehicle DrivingFixture::bike(const platform::Vector3& at, bool withRider) {
    Vehicle v = vehicle("Bike", at, withRider, "Vehicle");
    v.traffic->isBike = true;
    v.bike = &v.root->AddComponent<game::BikeComponents>();
    v.bike->handleTrigger = v.handle;
    v.bike->sitPoint = v.seat;
    v.bike->cameraViewSetting.distance = 4.0f;
    if (v.driver) {
        v.bike->driver = &v.driver->transform();
        v.bike->deathSoundClips = {
            platform::AudioClip::fromSamples("cry", std::vector<std::int16_t>(44100, 0), 44100, 1)};
    }
    return v;
}

// Several calls before one step all land in the same frame, in call order.
void DrivingFixture::key(platform::KeyCode code, bool down) {
    events_.push_back([code, down](platform::Input& in) { in.setKey(code, down); });
}

// The condition is tested before each step, so one that already holds costs no frame, and once
// more after the last step. Time is counted as 1/60 s per step, not read from the world: the
// default 10 s allows about 600 steps.
bool DrivingFixture::stepUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
        if (done()) {
            return true;
        }
        step();
    }
    return done();
}

// Maps the upper half of the circle to negative angles: 350 becomes -10, while 180 stays 180.
float DrivingFixture::doorAngle(const platform::Transform& door) {
    float yaw = door.localEulerAngles().y;
    return yaw > 180.0f ? yaw - 360.0f : yaw;
}

}  // namespace driving_testing
