// Firefight benchmark: the player fires continuously (key V held, the fastest rifle) while
// 50 armed characters stand around and fire back at the player every frame. Simple bodies:
// a kinematic capsule each, on a floor with a few walls, and a camera that the shots shake;
// no renderer. Prints
//
//   firefight N=50 median_frame_us=... p99_frame_us=... max_frame_us=... frames=...
//             frames_over_1ms=... player_shots=... enemy_shots=... player_path_allocations=...
//             frame_allocations=...
//
// The frame time covers the whole headless frame: every gameplay component, the physics step
// and the projectiles. `player_path_allocations` counts heap allocations made during the
// player's shooting path (the updates of the gun input, its weapon controller and its
// launchers, which fire and spawn the shots) over all measured frames, after a warm-up that
// fills the object pool; `frame_allocations` counts them over the whole measured frames.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "game/player/guns/GunSetup.h"
#include "game/player/guns/WeaponController.h"
#include "game/player/guns/WeaponLauncher.h"
#include "game/state/GameControl.h"
#include "game/state/GlobalConstant.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/weapons/CameraShake.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

// Heap allocations: within measured frames, and within the player's shooting path.
bool inFrame = false;
bool inPlayerPath = false;
long frameAllocations = 0;
long playerPathAllocations = 0;

void* allocate(std::size_t size) {
    frameAllocations += inFrame ? 1 : 0;
    playerPathAllocations += inPlayerPath ? 1 : 0;
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kGunmen = 50;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kWarmupFrames = 600;
constexpr int kMeasuredFrames = 1800;
constexpr int kRifle = 2;

// Opens and closes the window in which the player's shooting path runs: one behaviour is
// created before the player's components, the other right after, and updates run in
// creation order.
class PathProbe : public platform::Behaviour {
  public:
    explicit PathProbe(bool opens) : opens_(opens) {}
    void Update() override { inPlayerPath = opens_ && inFrame; }

  private:
    bool opens_;
};

// An armed character's brain for the benchmark: faces the player and pulls the trigger every
// frame (the pedestrians' own routine asks every 0.1 s; every frame is the harder case).
class Gunman : public platform::Behaviour {
  public:
    platform::Ref<game::WeaponController> weapon;
    platform::Ref<platform::Transform> player;
    void Update() override {
        if (weapon && player) {
            transform().LookAt(player->position());
            weapon->LaunchWeapon(0);
        }
    }
};

// Keeps the player alive and supplied, so every frame takes the same paths.
class Supplies : public platform::Behaviour {
  public:
    void Update() override {
        game::GlobalConstant::playerHealth = 100.0f;
        game::GlobalConstant::ammoCount = 1'000'000;
        game::GlobalConstant::isFireing = false;
        game::GlobalConstant::runOnFire = false;
    }
};

platform::GameObject& body(platform::World& world, const char* name, platform::Vector3 at) {
    platform::GameObject& object = world.CreateGameObject(name);
    object.transform().setPosition(at);
    object.AddComponent<platform::CapsuleCollider>();
    object.AddComponent<platform::Rigidbody>().setIsKinematic(true);
    world.CreateGameObject("Chest", &object.transform())
        .transform()
        .setLocalPosition({0.0f, 1.2f, 0.0f});
    return object;
}

double percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(rank, values.size() - 1)];
}

}  // namespace

int main() {
    auto store = platform::PreferenceStore::inMemory();
    platform::PlayerPrefs::use(store.get());
    platform::Log::setEcho(false);

    platform::World world;
    platform::PhysicsWorld::install(world);
    auto& input = world.services().emplace<platform::Input>();
    world.addHook(platform::FramePhase::Input, [&input] { input.beginFrame(); });
    game::installWeaponServices(world);
    auto& control = world.CreateGameObject("GameControl").AddComponent<game::GameControl>();
    control.controlMode = game::ControlMode::simple;
    world.CreateGameObject("Supplies").AddComponent<Supplies>();
    const game::GunEffects effects = game::makeGunEffects();

    // Floor and four walls around the square, so every stray shot ends somewhere.
    world.CreateGameObject("Floor").AddComponent<platform::BoxCollider>(
        platform::Vector3(120.0f, 1.0f, 120.0f), platform::Vector3(0.0f, -0.5f, 0.0f));
    for (int side = 0; side < 4; ++side) {
        const float a = static_cast<float>(side) * 1.5707964f;
        platform::GameObject& wall = world.CreateGameObject("Wall");
        wall.transform().setPosition({40.0f * std::sin(a), 2.0f, 40.0f * std::cos(a)});
        wall.transform().setEulerAngles({0.0f, static_cast<float>(side) * 90.0f, 0.0f});
        wall.AddComponent<platform::BoxCollider>(platform::Vector3(80.0f, 4.0f, 0.5f));
    }

    platform::GameObject& camera = world.CreateGameObject("Camera");
    camera.transform().setPosition({0.0f, 2.5f, -3.0f});
    camera.AddComponent<platform::CameraShake>();

    world.CreateGameObject("ProbeOpen").AddComponent<PathProbe>(true);
    platform::GameObject& player = body(world, "Player", {0.0f, 0.0f, 0.0f});
    player.setTag("Player");
    game::PlayerGuns guns = game::installPlayerGuns(player, {}, effects, nullptr);
    guns.controller->CurrentWeapon = kRifle;
    world.CreateGameObject("ProbeClose").AddComponent<PathProbe>(false);

    for (int i = 0; i < kGunmen; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / kGunmen;
        const float r = 12.0f + 10.0f * static_cast<float>(i % 3);
        platform::GameObject& man = body(world, "Gunman", {r * std::sin(a), 0.0f, r * std::cos(a)});
        game::CharacterGun gun = game::installCharacterGun(man, nullptr, effects);
        gun.launcher->transform().setLocalPosition({0.0f, 1.4f, 0.5f});
        Gunman& brain = man.AddComponent<Gunman>();
        brain.weapon = gun.controller;
        brain.player = &player.transform();
    }

    input.setKey(platform::KeyCode::V, true);
    for (int f = 0; f < kWarmupFrames; ++f) {
        world.frame(kFrameSeconds);
    }

    std::vector<game::WeaponLauncher*> enemyGuns;
    for (auto* launcher : world.FindObjectsOfType<game::WeaponLauncher>()) {
        if (launcher->isAIWeapon) {
            enemyGuns.push_back(launcher);
        }
    }
    std::vector<int> magazines(enemyGuns.size());
    std::vector<double> micros;
    micros.reserve(kMeasuredFrames);
    long playerShots = 0;
    long enemyShots = 0;
    frameAllocations = 0;
    playerPathAllocations = 0;
    for (int f = 0; f < kMeasuredFrames; ++f) {
        for (std::size_t g = 0; g < enemyGuns.size(); ++g) {
            magazines[g] = enemyGuns[g]->Ammo;
        }
        inFrame = true;
        const auto start = Clock::now();
        world.frame(kFrameSeconds);
        const auto end = Clock::now();
        inFrame = false;
        inPlayerPath = false;
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        playerShots += 1'000'000 - game::GlobalConstant::ammoCount;
        for (std::size_t g = 0; g < enemyGuns.size(); ++g) {
            enemyShots += std::max(0, magazines[g] - enemyGuns[g]->Ammo);
        }
    }
    std::printf(
        "firefight N=%d median_frame_us=%.1f p99_frame_us=%.1f max_frame_us=%.1f frames=%d "
        "frames_over_1ms=%ld player_shots=%ld enemy_shots=%ld player_path_allocations=%ld "
        "frame_allocations=%ld\n",
        kGunmen, percentile(micros, 0.5), percentile(micros, 0.99),
        *std::max_element(micros.begin(), micros.end()), kMeasuredFrames,
        static_cast<long>(
            std::count_if(micros.begin(), micros.end(), [](double us) { return us > 1000.0; })),
        playerShots, enemyShots, playerPathAllocations, frameAllocations);
    platform::PlayerPrefs::use(nullptr);
    return 0;
}
