/*
 * Builds the scene the player tests share and the helpers that feed it input. The constructor
 * installs the services, then creates the floor, on-screen controls, camera and character, and
 * last adds the player's own components and keeps pointers to them. Input goes through a queue:
 * key, touchButton and frameWith store events, and a hook in the input phase applies them at the
 * start of the next frame. A queued event therefore has no effect until a frame is run.
 */
#include "tests/game/player/PlayerFixture.h"

#include <filesystem>

#include "game/player/PlayerSetup.h"
#include "platform/anim/ControllerFile.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Screen.h"

namespace player_testing {

namespace {

constexpr int kTriggerLayer = 2;

platform::TouchZone button(std::string name, platform::TouchRect rect) {
    platform::TouchZone zone;
    zone.name = std::move(name);
    zone.rect = rect;
    return zone;
}

platform::TouchZone joystick(std::string name, platform::TouchRect rect, std::string horizontal,
                             std::string vertical) {
    // A joystick zone is a button zone with its kind changed and two axis names added.
    platform::TouchZone zone = button(std::move(name), rect);
    zone.kind = platform::TouchZoneKind::Joystick;
    zone.horizontalAxis = std::move(horizontal);
    zone.verticalAxis = std::move(vertical);
    return zone;
}

std::shared_ptr<const platform::AudioClip> tenthOfASecond(const std::string& name) {
    // 4410 zero samples at 44100 per second on one channel make 0.1 s of silence; the length
    // matters to tests that ask whether a sound is still playing.
    return platform::AudioClip::fromSamples(name, std::vector<std::int16_t>(4410, 0), 44100, 1);
}

std::shared_ptr<const platform::AnimatorController> playerController() {
    // A function-local static loads the file once per process, and all later fixtures share the
    // same read-only controller.
    static const auto controller =
        platform::loadAnimatorController(std::filesystem::path(KC_SOURCE_DIR) /
                                         "assets/animators/player.json")
            .controller;
    return controller;
}

}  // namespace

PlayerFixture::PlayerFixture()
    : physics(platform::PhysicsWorld::install(world)),
      renderer(platform::Renderer::install(world)) {
    world.services().emplace<platform::Screen>();
    input = &world.services().emplace<platform::Input>();
    world.addHook(platform::FramePhase::Input, [this] {
        // The input's new frame has to begin before the queued events are applied, so that they
        // count for this frame.
        input->beginFrame(static_cast<float>(kStep));
        // An event must not queue another one from inside this loop, since growing the vector
        // would invalidate the iteration.
        for (auto& event : events_) {
            event(*input);
        }
        // Clearing makes each event act once; a held key stays down because the input keeps its
        // state, not because the event is repeated.
        events_.clear();
    });
    platform::installAudioSystem(world, platform::AudioOutput::Silent);

    platform::GameObject& floor = world.CreateGameObject("floor");
    // The slab is 1 thick and centred at -0.5, so its upper face lies at height 0, where the
    // character's feet are.
    floor.transform().setPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<platform::BoxCollider>(platform::Vector3(200.0f, 1.0f, 200.0f));

    touch = &world.CreateGameObject("Touch Controls").AddComponent<platform::TouchController>();
    // The order of these calls gives each zone its index, and the layout tests address zones by
    // index, so a new zone belongs at the end.
    touch->addZone(button("Fire1", {1080, 500, 160, 160}));
    touch->addZone(button("switchGun", {1080, 330, 160, 160}));
    touch->addZone(button("SwichControlShoot", {900, 560, 120, 120}));
    touch->addZone(joystick("Move", {40, 400, 300, 300}, "Horizontal", "Vertical"));
    touch->addZone(button("Jump", {900, 400, 120, 120}));
    touch->addZone(button("punch", {760, 560, 120, 120}));
    touch->addZone(button("kick", {760, 400, 120, 120}));
    touch->addZone(button("Run", {400, 560, 120, 120}));
    touch->addZone(button("SwichControlFight", {620, 560, 120, 120}));
    touch->addZone(joystick("Look", {640, 0, 640, 300}, "Mouse X", "Mouse Y"));

    control = &world.CreateGameObject("GameControl").AddComponent<game::GameControl>();
    control->controlMode = game::ControlMode::simple;

    camera = &world.CreateGameObject("Main Camera");
    camera->setTag("MainCamera");
    camera->transform().setPosition({0.0f, 2.0f, -4.0f});
    camera->transform().setRotation(platform::Euler(10.0f, kCameraYaw, 0.0f));
    camera->AddComponent<platform::Camera>();

    character = &world.CreateGameObject("Player");
    character->setTag("Player");
    auto& body = character->AddComponent<platform::Rigidbody>();
    body.setMass(70.0f);
    // A capsule of height 1.8 centred at 0.9 puts the object's origin at the feet.
    character->AddComponent<platform::CapsuleCollider>(0.3f, 1.8f,
                                                       platform::Vector3(0.0f, 0.9f, 0.0f));
    animator = &character->AddComponent<platform::Animator>(playerController());
    motor = &character->AddComponent<platform::ThirdPersonCharacter>();
    headLook = &character->AddComponent<platform::HeadLook>();
    voice = &character->AddComponent<platform::AudioSource>();

    game::PlayerWiring wiring;
    for (int i = 0; i < kGuns; ++i) {
        platform::GameObject& gun =
            world.CreateGameObject("gun" + std::to_string(i), &character->transform());
        // The flash is a child of its gun, and both start hidden. Tests read activeSelf, which
        // reports a flash's own state even while its gun is hidden.
        platform::GameObject& flash =
            world.CreateGameObject("flash" + std::to_string(i), &gun.transform());
        gun.SetActive(false);
        flash.SetActive(false);
        guns.push_back(&gun);
        flashes.push_back(&flash);
        wiring.gunModels.emplace_back(gun);
        // The 0.1 is the flash rate in seconds, on which the blink count in the control tests
        // depends.
        wiring.muzzleFlashes.push_back({platform::Ref<platform::GameObject>(flash), 0.1f});
    }
    // One clip of each kind leaves no choice between sounds, so timing checks do not depend on
    // which is picked.
    wiring.punchSounds = {tenthOfASecond("punch")};
    wiring.kickSounds = {tenthOfASecond("kick")};
    wiring.underwaterSky = platform::makeMaterial(platform::colors::black, "under water");
    // The animator, motor, head-look and audio source are already on the character at this point,
    // as are the gun models the wiring refers to.
    const game::PlayerComponents added = game::addPlayerComponents(*character, wiring);
    user = added.control;
    fight = added.fight;
    health = added.health;
    swimming = added.swimming;
}

void PlayerFixture::frameWith(std::function<void(platform::Input&)> event) {
    // Events queued earlier run first in the same frame, so a key call followed by frameWith
    // delivers both together.
    events_.push_back(std::move(event));
    steps();
}

void PlayerFixture::key(platform::KeyCode code, bool down) {
    events_.push_back([code, down](platform::Input& in) { in.setKey(code, down); });
}

void PlayerFixture::touchButton(const std::string& name, bool down) {
    events_.push_back([name, down](platform::Input& in) { in.scriptControlButton(name, down); });
}

void PlayerFixture::tapButton(const std::string& name) {
    // Two frames are run, one with the button down and one with it up, so time-sensitive tests
    // must count both.
    touchButton(name, true);
    steps();
    touchButton(name, false);
    steps();
}

platform::BoxCollider& PlayerFixture::trigger(const std::string& tag,
                                              const platform::Vector3& center,
                                              const platform::Vector3& size) {
    platform::GameObject& object = world.CreateGameObject(tag + " volume");
    object.setTag(tag);
    // The volume has no Rigidbody; a test moves it by setting its transform. The world owns the
    // object, so the returned reference is valid only until the volume is destroyed.
    object.setLayer(kTriggerLayer);
    object.transform().setPosition(center);
    auto& box = object.AddComponent<platform::BoxCollider>(size);
    box.setIsTrigger(true);
    return box;
}

}  // namespace player_testing
