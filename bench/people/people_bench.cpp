// Pedestrians and police on the real city, headless.
//
//   bench_people [seconds]
//
// people/300-mixed: 300 characters built as the gameplay scene builds them (100 fighters, 100
// runners, 50 armed pedestrians, 50 officers), spread over the pavements around a standing
// player; 25 armed pedestrians and 25 officers are alarmed and chase, shoot or fight. Each frame is
// timed whole, and the same frames of the city and player alone are timed too: the difference is
// what the characters' routines, agents, motors, animators and guns cost (target ≤ 2 ms a frame).
// people/alarm-scan: one scan of the nearby-character alarm with 300 characters within its
// 30 m, quiet (listing only) and with a shot to spread (target ≤ 50 µs).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/EngineSetup.h"
#include "app/Options.h"
#include "game/npc/AICharacterControl.h"
#include "game/npc/NearObjectController.h"
#include "game/player/guns/GunSetup.h"
#include "game/state/AIContoller.h"
#include "game/state/GlobalConstant.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/gameplay/GameplayPeople.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::Vector3;
using scenes::PedestrianRole;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kEngaged = 50;  // characters alarmed in the crowd case

double microsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(rank, values.size() - 1)];
}

double mean(const std::vector<double>& values) {
    double sum = 0.0;
    for (const double v : values) {
        sum += v;
    }
    return sum / static_cast<double>(values.size());
}

PedestrianRole roleOf(int k) {
    if (k < 100) {
        return PedestrianRole::Fighter;
    }
    if (k < 200) {
        return PedestrianRole::Runner;
    }
    return k < 250 ? PedestrianRole::Shooter : PedestrianRole::PoliceMan;
}

// A world with the engine's services, the city and a standing player at the city's start.
struct CityWorld {
    explicit CityWorld(bool withPeople, bool crowdedRound) {
        world.random().seed(1);
        auto& input = world.services().emplace<platform::Input>();
        world.addHook(platform::FramePhase::Input,
                      [&input] { input.beginFrame(static_cast<float>(kFrame)); });
        app::Options options;
        options.headless = true;
        app::installEngine(world, options, app::assetsDirectory());
        const scenes::CityPlan plan = scenes::planCity(scenes::CityConfig{});
        world.scenes().add("People", [this, plan, withPeople, crowdedRound](platform::World& w) {
            scenes::buildCity(w, plan);
            game::installWeaponServices(w);
            w.CreateGameObject("AIContoller").AddComponent<game::AIContoller>();
            platform::GameObject& player = w.CreateGameObject("Player");
            player.setTag("Player");
            player.transform().setPosition(plan.spawns.player.position);
            player.AddComponent<platform::Rigidbody>().setIsKinematic(true);
            player.AddComponent<platform::CapsuleCollider>(0.3f, 1.8f, Vector3(0.0f, 0.9f, 0.0f));
            alarm = &player.AddComponent<game::NearObjectController>();
            alarm->areaCenterPoint = &player.transform();
            if (withPeople) {
                placePeople(w, plan, crowdedRound);
            }
        });
        world.LoadSceneImmediately("People");
        world.frame(kFrame);
    }

    void placePeople(platform::World& w, const scenes::CityPlan& plan, bool crowdedRound) {
        const scenes::PeopleMix mix;
        const game::GunEffects effects = game::makeGunEffects();
        const Vector3 centre = plan.spawns.player.position;
        std::vector<Vector3> spots = plan.spawns.pedestrians;
        std::sort(spots.begin(), spots.end(), [&](const Vector3& a, const Vector3& b) {
            return glm::distance(a, centre) < glm::distance(b, centre);
        });
        for (int k = 0; k < 300; ++k) {
            // Within the alarm's reach, in rings round the player; else on the pavements.
            const float angle = static_cast<float>(k) * 2.39996f;
            const float radius = 2.0f + 25.0f * static_cast<float>(k) / 300.0f;
            const Vector3 at =
                crowdedRound
                    ? centre + Vector3(radius * std::cos(angle), 0.0f, radius * std::sin(angle))
                    : spots[static_cast<std::size_t>(k) % spots.size()] +
                          Vector3(static_cast<float>(k / spots.size()) * 1.5f, 0.0f, 0.0f);
            platform::GameObject& person =
                scenes::buildPerson(w, roleOf(k), static_cast<std::uint32_t>(k), mix, effects);
            person.transform().setPosition(at);
            people.push_back(person.GetComponent<game::AICharacterControl>());
        }
    }

    platform::World world;
    game::NearObjectController* alarm = nullptr;
    std::vector<game::AICharacterControl*> people;
};

std::vector<double> frameTimes(CityWorld& city, double seconds) {
    std::vector<double> us;
    const int frames = static_cast<int>(seconds / kFrame);
    us.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        city.world.frame(kFrame);
        us.push_back(microsSince(start));
    }
    return us;
}

void crowdCase(double seconds) {
    std::vector<double> base;
    {
        CityWorld empty(false, false);
        frameTimes(empty, 2.0);
        base = frameTimes(empty, seconds);
    }
    CityWorld city(true, false);
    frameTimes(city, 2.0);  // the agents find their first paths
    // Fifty engaged, as a busy street has them: half the armed pedestrians and half the
    // officers are alarmed and chase, shoot or fight; everyone else goes about their routine.
    int shooters = 0;
    int officers = 0;
    for (auto* person : city.people) {
        using Action = game::AICharacterControl::CharacterAction;
        if (person->charaterAction == Action::Shooter && shooters < kEngaged / 2) {
            ++shooters;
            person->RunOnFire();
        } else if (person->charaterAction == Action::PoliceMan && officers < kEngaged / 2) {
            ++officers;
            person->RunOnFire();
        }
    }
    const std::vector<double> us = frameTimes(city, seconds);
    int engaged = 0;
    for (const auto* person : city.people) {
        engaged += person->isAttack ? 1 : 0;
    }
    std::printf(
        "people/300-mixed characters=%zu engaged=%d mean_frame_us=%.1f median_frame_us=%.1f "
        "p99_frame_us=%.1f city_only_mean_us=%.1f city_only_median_us=%.1f "
        "people_mean_us=%.1f people_median_us=%.1f frames=%zu\n",
        city.people.size(), engaged, mean(us), percentile(us, 0.5), percentile(us, 0.99),
        mean(base), percentile(base, 0.5), mean(us) - mean(base),
        percentile(us, 0.5) - percentile(base, 0.5), us.size());
    std::fflush(stdout);
}

void alarmCase() {
    CityWorld city(true, true);
    std::vector<double> quiet;
    std::vector<double> shot;
    for (int i = 0; i < 400; ++i) {
        game::GlobalConstant::runOnFire = false;
        game::GlobalConstant::isHumanFireOnCar = false;
        game::GlobalConstant::policeManActive = false;
        auto start = Clock::now();
        city.alarm->Scan();
        quiet.push_back(microsSince(start));
        game::GlobalConstant::runOnFire = true;
        start = Clock::now();
        city.alarm->Scan();
        shot.push_back(microsSince(start));
    }
    game::GlobalConstant::runOnFire = false;
    std::printf(
        "people/alarm-scan characters_in_range=%zu listed=%zu median_scan_us=%.1f "
        "p99_scan_us=%.1f median_scan_with_alarm_us=%.1f p99_scan_with_alarm_us=%.1f "
        "samples=%zu\n",
        city.people.size(), city.alarm->objects.size(), percentile(quiet, 0.5),
        percentile(quiet, 0.99), percentile(shot, 0.5), percentile(shot, 0.99), quiet.size());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 20.0;
    platform::Log::setEcho(false);
    auto prefs = platform::PreferenceStore::inMemory();
    platform::PlayerPrefs::use(prefs.get());
    crowdCase(seconds);
    alarmCase();
    platform::PlayerPrefs::use(nullptr);
    return 0;
}
