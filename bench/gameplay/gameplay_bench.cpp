// The whole game, headless: the real "GamePlay" scene with its city, player, cameras, stand-in
// pedestrians, parked cars and street traffic, run for a simulated minute at 60 frames a
// second. The frame time covers every behaviour, physics, navigation, animation, audio and the
// headless renderer's culling.
//
//   bench_gameplay [seconds] [pedestrians/vehicles[/drive][/physics] ...]
//
// Each pair of limits is one case (by default 30/20, the scene's own, then 100/50, 300/100
// and 1000/300, and 30/20/drive). The clock starts only once the traffic has filled both
// limits, so every measured frame carries the whole crowd; a case that cannot fill within its
// time says so. In a "/drive" case the player first gets into the story car (walking up to
// its door with F held, as a player would) and then drives it up the street at about
// 60 km/h through the traffic, steered back onto its lane each frame; whenever the road ends
// or the traffic holds it, the car is put back at the start at speed. Each prints one line:
// load and fill time, mean, median, p99 and worst frame, and how many pedestrians and
// vehicles were alive at the end (and how many characters' bodies were asleep then); a
// driving case also its mean speed and restarts. A
// "/physics" case also splits each physics step into Bullet's own step and the work the
// physics layer does around it (per step, with their ratio), and the queries' time per step.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/EngineSetup.h"
#include "app/Options.h"
#include "game/state/AIContoller.h"
#include "game/state/StatusInGame.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/DriveVehicle.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/motor/ThirdPersonCharacter.h"
#include "platform/kits/traffic/TrafficSpawner.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/BuildList.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
// Simulated time the traffic is given to reach its limits before the case is measured anyway.
constexpr double kFillLimitSeconds = 180.0;

struct Limits {
    int humans = 0;
    int vehicles = 0;
    bool drive = false;    // the player drives the story car through the traffic
    bool physics = false;  // the physics step's time split into Bullet's and the layer's
};

// The driving case: cruising speed, how far up the street before starting again, and how long
// the car may stand in the traffic before it is put back at the start.
constexpr float kDriveSpeed = 60.0f / 3.6f;
constexpr float kDriveRoad = 450.0f;
constexpr double kStuckSeconds = 3.0;

// The player at the wheel of the story car, held on its lane by a simple autopilot that
// writes the same axes the keyboard does.
class StoryCarDriver {
  public:
    StoryCarDriver(platform::World& world, platform::Input& input) : world_(world), input_(input) {}

    // Walks the player into the story car with F held; false if it never sat down.
    bool getIn() {
        platform::GameObject* car = world_.FindWithTag("P_Vehicle");
        platform::GameObject* player = world_.FindWithTag("Player");
        const auto* fittings = car ? car->GetComponent<game::CarComponents>() : nullptr;
        drive_ = player ? player->GetComponent<game::DriveVehicle>() : nullptr;
        if (!fittings || !fittings->handleTrigger || !drive_) {
            return false;
        }
        car_ = car;
        const platform::Transform& handle = *fittings->handleTrigger;
        player->transform().SetPositionAndRotation(handle.position(), handle.rotation());
        start_ = car->transform().position();
        startRotation_ = car->transform().rotation();
        holdF_ = true;
        for (int i = 0; i < 600 && drive_->playerCarStatus != game::PlayerCarStatus::Sit; ++i) {
            world_.frame(kFrame);
        }
        holdF_ = false;
        return drive_->playerCarStatus == game::PlayerCarStatus::Sit;
    }

    // In the input phase, after the frame's input has begun.
    void feed() {
        input_.setKey(platform::KeyCode::F, holdF_);
        const platform::Transform* car = car_ ? &car_->transform() : nullptr;
        if (!car || holdF_) {
            return;
        }
        const platform::Vector3 along = startRotation_ * platform::vec3::forward;
        const platform::Vector3 across = startRotation_ * platform::vec3::right;
        const platform::Vector3 offset = car->position() - start_;
        const float aside = glm::dot(offset, across);
        const platform::Vector3 heading = car->forward();
        const float turn =
            glm::degrees(std::atan2(glm::dot(heading, across), glm::dot(heading, along)));
        const float speed = glm::dot(body()->velocity(), heading);
        input_.setAxisOverride("Horizontal",
                               std::clamp(-0.25f * aside - 0.05f * turn, -1.0f, 1.0f));
        input_.setAxisOverride("Vertical", speed < kDriveSpeed ? 1.0f : 0.0f);
    }

    // After each frame: speed kept for the figures; back to the start at the end of the road
    // or when the traffic has held the car.
    void afterFrame() {
        const platform::Transform& car = car_->transform();
        const float speed = glm::length(body()->velocity());
        speedSum_ += speed;
        ++frames_;
        stuck_ = speed < 2.0f ? stuck_ + kFrame : 0.0;
        const float travelled =
            glm::dot(car.position() - start_, startRotation_ * platform::vec3::forward);
        if (travelled > kDriveRoad || stuck_ > kStuckSeconds) {
            car_->transform().SetPositionAndRotation(start_, startRotation_);
            body()->setAngularVelocity(platform::vec3::zero);
            body()->setVelocity(startRotation_ * platform::vec3::forward * kDriveSpeed);
            // Crashes take hit points; the bench keeps the car going.
            if (auto* status = car_->GetComponent<game::StatusInGame>()) {
                status->hp = 1000.0f;
            }
            stuck_ = 0.0;
            ++restarts_;
        }
    }

    double meanKmh() const { return frames_ ? speedSum_ / frames_ * 3.6 : 0.0; }
    int restarts() const { return restarts_; }
    bool seated() const { return drive_ && drive_->playerCarStatus == game::PlayerCarStatus::Sit; }

  private:
    platform::Rigidbody* body() const { return car_->GetComponent<platform::Rigidbody>(); }

    platform::World& world_;
    platform::Input& input_;
    platform::Ref<platform::GameObject> car_;
    game::DriveVehicle* drive_ = nullptr;
    platform::Vector3 start_{0.0f};
    platform::Quaternion startRotation_ = platform::kIdentity;
    bool holdF_ = false;
    double stuck_ = 0.0;
    double speedSum_ = 0.0;
    int frames_ = 0;
    int restarts_ = 0;
};

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(rank, values.size() - 1)];
}

// The scene's spawning suits its own 30/20: a ring of 70-150 m round the player holds about
// a hundred vehicles (new ones need free lanes at the path nodes, and they drive out of
// reach as fast as they come) and two pedestrians a pass take two minutes to reach a
// thousand. Larger cases widen the ring with the square root of the vehicles over a hundred
// (the same area per vehicle) and place more per pass, as a scene author tuning
// assets/traffic.json for such a crowd would; up to 300/100 the scene's own values stay.
struct SpawnScale {
    float distance = 1.0f;
    int perPass = 1;
};

SpawnScale spawnScaleFor(const Limits& limits) {
    SpawnScale scale;
    scale.distance = std::max(1.0f, std::sqrt(static_cast<float>(limits.vehicles) / 100.0f));
    scale.perPass = std::max(1, limits.humans / 300);
    return scale;
}

void scaleSpawning(platform::World& world, const SpawnScale& scale) {
    for (platform::TrafficSpawner* spawner : world.FindObjectsOfType<platform::TrafficSpawner>()) {
        spawner->spawnMinDistance *= scale.distance;
        spawner->spawnMaxDistance *= scale.distance;
        spawner->removeDistance *= scale.distance;
        spawner->spawnsPerPass *= scale.perPass;
    }
}

bool trafficFull(const Limits& limits) {
    const game::AIContoller* registry = game::AIContoller::manager.get();
    return registry && registry->currentHumans >= limits.humans &&
           registry->currentVehicles >= limits.vehicles;
}

// Per physics step, in ms: Bullet's own work (its step and the bounds refresh of what moved),
// the layer's work around it, their ratio, and the parts.
void printPhysicsSplit(const platform::PhysicsWorld::StepProfile& p) {
    const double steps = static_cast<double>(std::max<std::uint64_t>(p.steps, 1));
    auto perStep = [steps](double seconds) { return seconds * 1000.0 / steps; };
    std::printf(
        " physics_steps=%llu bullet_ms=%.4f bridge_ms=%.4f bridge_over_bullet=%.2f "
        "step_only_ms=%.4f bounds_ms=%.4f sync_ms=%.4f write_back_ms=%.4f contacts_ms=%.4f "
        "interpolate_ms=%.4f listeners_ms=%.4f queries_per_step=%.1f queries_ms=%.4f",
        static_cast<unsigned long long>(p.steps), perStep(p.bulletWithBounds()),
        perStep(p.bridge()), p.bulletWithBounds() > 0.0 ? p.bridge() / p.bulletWithBounds() : 0.0,
        perStep(p.bullet), perStep(p.bounds), perStep(p.sync), perStep(p.writeBack),
        perStep(p.contacts), perStep(p.interpolate), perStep(p.listeners),
        static_cast<double>(p.queries) / steps, perStep(p.queryTime));
}

void runCase(const Limits& limits, double seconds) {
    auto prefs = platform::PreferenceStore::inMemory();
    platform::PlayerPrefs::use(prefs.get());
    {
        platform::World world;
        world.random().seed(1);
        auto& input = world.services().emplace<platform::Input>();
        StoryCarDriver driver(world, input);
        world.addHook(platform::FramePhase::Input, [&] {
            input.beginFrame(static_cast<float>(kFrame));
            if (limits.drive) {
                driver.feed();
            }
        });
        app::Options options;
        options.headless = true;
        app::installEngine(world, options, app::assetsDirectory());
        scenes::registerBuildList(world);

        const auto loadStart = Clock::now();
        world.LoadSceneImmediately("GamePlay");
        world.frame(kFrame);  // the set-up places the player and the city
        const double loadMs = millisSince(loadStart);

        if (game::AIContoller* registry = game::AIContoller::manager.get()) {
            registry->maxHumans = limits.humans;
            registry->maxVehicles = limits.vehicles;
        }
        const SpawnScale scale = spawnScaleFor(limits);
        scaleSpawning(world, scale);
        // Spawning is paced, so a large crowd takes a while to gather: measure only once the
        // traffic has reached both limits.
        int fillFrames = 0;
        const int fillLimit = static_cast<int>(kFillLimitSeconds / kFrame);
        while (!trafficFull(limits) && fillFrames < fillLimit) {
            world.frame(kFrame);
            ++fillFrames;
        }
        const bool filled = trafficFull(limits);
        // A driver who never sat down drives nothing: the line then says seated=no.
        if (limits.drive) {
            driver.getIn();
        }
        platform::PhysicsWorld* physics = world.services().find<platform::PhysicsWorld>();
        if (limits.physics && physics) {
            physics->setProfiling(true);
        }
        const int frames = static_cast<int>(seconds / kFrame);
        std::vector<double> ms;
        ms.reserve(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            const auto start = Clock::now();
            world.frame(kFrame);
            ms.push_back(millisSince(start));
            if (limits.drive && driver.seated()) {
                driver.afterFrame();
            }
        }
        double sum = 0.0;
        for (double v : ms) {
            sum += v;
        }
        const game::AIContoller* registry = game::AIContoller::manager.get();
        std::printf(
            "gameplay/%d/%d%s load_ms=%.1f fill_s=%.1f%s spawn_ring_x=%.2f spawns_per_pass_x=%d "
            "mean_frame_ms=%.3f median_frame_ms=%.3f p99_frame_ms=%.3f max_frame_ms=%.3f "
            "frames=%d alive_humans=%d alive_vehicles=%d",
            limits.humans, limits.vehicles, limits.drive ? "/drive" : "", loadMs,
            static_cast<double>(fillFrames) * kFrame, filled ? "" : " NOT_FULL",
            static_cast<double>(scale.distance), scale.perPass,
            sum / static_cast<double>(ms.size()), percentile(ms, 0.5), percentile(ms, 0.99),
            *std::max_element(ms.begin(), ms.end()), frames,
            registry ? registry->currentHumans : -1, registry ? registry->currentVehicles : -1);
        int motors = 0;
        int asleep = 0;
        for (const platform::ThirdPersonCharacter* motor :
             world.FindObjectsOfType<platform::ThirdPersonCharacter>()) {
            ++motors;
            const auto* body = motor->gameObject().GetComponent<platform::Rigidbody>();
            asleep += body && body->IsSleeping() ? 1 : 0;
        }
        std::printf(" motors=%d asleep=%d", motors, asleep);
        if (limits.drive) {
            std::printf(" mean_kmh=%.1f restarts=%d seated=%s", driver.meanKmh(), driver.restarts(),
                        driver.seated() ? "yes" : "no");
        }
        if (limits.physics && physics) {
            printPhysicsSplit(physics->profile());
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    platform::PlayerPrefs::use(nullptr);
}

}  // namespace

// Takes `tag` off the end of `text`, saying whether it was there.
bool takeSuffix(std::string_view& text, std::string_view tag) {
    if (!text.ends_with(tag)) {
        return false;
    }
    text.remove_suffix(tag.size());
    return true;
}

// "300/100", "30/20/drive" or "300/100/physics" into limits; false for anything else.
bool parseLimits(std::string_view text, Limits& out) {
    const bool physics = takeSuffix(text, "/physics");
    const bool drive = takeSuffix(text, "/drive");
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return false;
    }
    const std::string humans(text.substr(0, slash));
    const std::string vehicles(text.substr(slash + 1));
    char* end = nullptr;
    const long h = std::strtol(humans.c_str(), &end, 10);
    if (humans.empty() || *end != '\0') {
        return false;
    }
    const long v = std::strtol(vehicles.c_str(), &end, 10);
    if (vehicles.empty() || *end != '\0' || h < 0 || v < 0 || h > 100000 || v > 100000) {
        return false;
    }
    out = Limits{static_cast<int>(h), static_cast<int>(v), drive, physics};
    return true;
}

int main(int argc, char** argv) {
    double seconds = 60.0;
    std::vector<Limits> cases;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        Limits limits;
        char* end = nullptr;
        if (parseLimits(arg, limits)) {
            cases.push_back(limits);
        } else if (const double s = std::strtod(argv[i], &end); *end == '\0' && s > 0.0) {
            seconds = std::max(1.0, s);
        } else {
            std::fprintf(
                stderr,
                "bench_gameplay: \"%s\" is neither seconds nor "
                "pedestrians/vehicles[/drive][/physics]\n"
                "usage: bench_gameplay [seconds] [pedestrians/vehicles[/drive][/physics] ...]\n",
                argv[i]);
            return 2;
        }
    }
    if (cases.empty()) {
        cases = {{30, 20}, {100, 50}, {300, 100}, {1000, 300}, {30, 20, true}};
    }
    platform::Log::setEcho(false);
    for (const Limits& limits : cases) {
        runCase(limits, seconds);
    }
    return 0;
}
