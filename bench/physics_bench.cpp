// Physics speed: queries in a city of static boxes, steps with many bodies, piles of
// capsules (falling, at rest, and probed by many rays per step), and character motors
// walking a city with kerbs.
//
// Targets: a ray cast among 2,000 static boxes ≤ 2 µs (median); a 30 m sphere overlap among
// 500 characters ≤ 20 µs; one step with 300 dynamic bodies over 2,000 static ≤ 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/ControllerFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kits/motor/ThirdPersonCharacter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using platform::Vector3;

constexpr float kStep = 0.02f;

// A world with physics; the world owns every object made in it.
struct Scene {
    platform::World world;
    platform::PhysicsWorld& physics = platform::PhysicsWorld::install(world);
    std::mt19937 random{12345};

    float uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    }

    void ground(float size) {
        platform::GameObject& g = world.CreateGameObject("ground");
        g.transform().setPosition(Vector3(0, -0.5f, 0));
        g.AddComponent<platform::BoxCollider>(Vector3(size, 1, size));
    }

    // `count` buildings of 4 to 20 m across and 5 to 40 m tall over a square of `extent` m.
    void city(int count, float extent) {
        for (int i = 0; i < count; ++i) {
            const Vector3 size(uniform(4, 20), uniform(5, 40), uniform(4, 20));
            platform::GameObject& b = world.CreateGameObject("building");
            b.transform().setPosition(Vector3(uniform(-extent / 2, extent / 2), size.y / 2,
                                              uniform(-extent / 2, extent / 2)));
            b.transform().setRotation(platform::Euler(0, uniform(0, 90), 0));
            b.AddComponent<platform::BoxCollider>(size);
        }
    }

    // A character: an upright capsule with feet at its origin.
    platform::Rigidbody& character(const Vector3& at, bool kinematic) {
        platform::GameObject& c = world.CreateGameObject("character");
        c.transform().setPosition(at);
        c.AddComponent<platform::CapsuleCollider>(0.35f, 1.8f, Vector3(0, 0.9f, 0));
        auto& body = c.AddComponent<platform::Rigidbody>();
        body.setMass(70);
        body.setFreezeRotation(true);
        body.setIsKinematic(kinematic);
        return body;
    }

    // Unit directions, horizontal give or take a few degrees, as a camera looks.
    Vector3 lookDirection() {
        const float yaw = uniform(0, 6.2831853f);
        return glm::normalize(Vector3(std::sin(yaw), uniform(-0.15f, 0.05f), std::cos(yaw)));
    }
};

// Bullet's own work (its step and the bounds refresh of what moved) beside the physics layer's
// work around it, per step, from the profile
// kept since profiling was turned on.
void reportStepSplit(benchmark::State& state, const platform::PhysicsWorld& physics) {
    const platform::PhysicsWorld::StepProfile& p = physics.profile();
    const double steps = static_cast<double>(std::max<std::uint64_t>(p.steps, 1));
    state.counters["bullet_us"] = p.bulletWithBounds() * 1e6 / steps;
    state.counters["bridge_us"] = p.bridge() * 1e6 / steps;
    state.counters["bridge_over_bullet"] =
        p.bulletWithBounds() > 0.0 ? p.bridge() / p.bulletWithBounds() : 0.0;
}

void BM_RaycastAmongStaticBoxes(benchmark::State& state) {
    Scene scene;
    scene.city(2000, 600.0f);
    struct Ray {
        Vector3 origin;
        Vector3 direction;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < 4096; ++i) {
        rays.push_back({Vector3(scene.uniform(-300, 300), 1.7f, scene.uniform(-300, 300)),
                        scene.lookDirection()});
    }
    scene.physics.Simulate(kStep);
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const Ray& r = rays[i++ & 4095];
        hits += scene.physics.Raycast(r.origin, r.direction) ? 1 : 0;  // unbounded
    }
    state.counters["hit_share"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAmongStaticBoxes)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_OverlapSphereAmongCharacters(benchmark::State& state) {
    Scene scene;
    scene.ground(400);
    for (int i = 0; i < 500; ++i) {
        scene.character(Vector3(scene.uniform(-100, 100), 0, scene.uniform(-100, 100)), true);
    }
    std::vector<Vector3> centres;
    for (int i = 0; i < 1024; ++i) {
        centres.push_back(Vector3(scene.uniform(-100, 100), 1, scene.uniform(-100, 100)));
    }
    scene.physics.Simulate(kStep);
    std::size_t i = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        found += scene.physics.OverlapSphere(centres[i++ & 1023], 30.0f).size();
    }
    state.counters["colliders_found"] =
        static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphereAmongCharacters)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_StepWithWalkersInACity(benchmark::State& state) {
    Scene scene;
    scene.ground(700);
    scene.city(2000, 600.0f);
    std::vector<platform::Rigidbody*> walkers;
    std::vector<Vector3> headings;
    for (int i = 0; i < 300; ++i) {
        walkers.push_back(&scene.character(
            Vector3(scene.uniform(-280, 280), 0.05f, scene.uniform(-280, 280)), false));
        headings.push_back(Vector3(scene.lookDirection().x, 0, scene.lookDirection().z) * 1.5f);
    }
    for (int i = 0; i < 25; ++i) {
        scene.physics.Simulate(kStep);  // settle on the ground first
    }
    std::size_t turn = 0;
    scene.physics.setProfiling(true);
    for (auto _ : state) {
        // As a character motor does: a walking velocity each step keeps every body awake.
        for (std::size_t k = 0; k < walkers.size(); ++k) {
            const Vector3 v = walkers[k]->velocity();
            walkers[k]->setVelocity(Vector3(headings[k].x, v.y, headings[k].z));
        }
        if (++turn % 100 == 0) {
            for (Vector3& h : headings) {
                h = Vector3(-h.z, 0, h.x);
            }
        }
        scene.physics.Simulate(kStep);
    }
    state.counters["contacts"] = scene.physics.stats().contacts;
    reportStepSplit(state, scene.physics);
}
BENCHMARK(BM_StepWithWalkersInACity)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// N capsules dropped in layers over a 10 × 10 m square, tumbling onto a plane.
std::unique_ptr<Scene> capsulePile(int n) {
    auto scene = std::make_unique<Scene>();
    scene->ground(200);
    for (int i = 0; i < n; ++i) {
        const int column = i % 100;
        const int layer = i / 100;
        platform::GameObject& c = scene->world.CreateGameObject("capsule");
        c.transform().setPosition(
            Vector3(-5.0f + static_cast<float>(column % 10) + scene->uniform(-0.1f, 0.1f),
                    1.0f + 2.0f * static_cast<float>(layer),
                    -5.0f + static_cast<float>(column / 10) + scene->uniform(-0.1f, 0.1f)));
        c.transform().setRotation(
            platform::Euler(scene->uniform(0, 180), scene->uniform(0, 180), 0));
        c.AddComponent<platform::CapsuleCollider>(0.3f, 1.8f);
        c.AddComponent<platform::Rigidbody>().setMass(70);
    }
    return scene;
}

// Per-step cost over the first second of the fall (50 steps), a fresh pile per iteration.
void BM_CapsulePileFalling(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Scene> scene = capsulePile(n);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 50; ++i) {
            scene->physics.Simulate(kStep);
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count() / 50.0);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CapsulePileFalling)
    ->Arg(200)
    ->Arg(500)
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Per-step cost once the pile has had ten seconds to settle.
void BM_CapsulePileAtRest(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::unique_ptr<Scene> scene = capsulePile(n);
    for (int i = 0; i < 500; ++i) {
        scene->physics.Simulate(kStep);
    }
    int sleeping = 0;
    for (auto& object : scene->world.objects()) {
        if (auto* body = object->GetComponent<platform::Rigidbody>()) {
            sleeping += body->IsSleeping() ? 1 : 0;
        }
    }
    for (auto _ : state) {
        scene->physics.Simulate(kStep);
    }
    state.counters["sleeping"] = sleeping;
    state.counters["contacts"] = scene->physics.stats().contacts;
}
BENCHMARK(BM_CapsulePileAtRest)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// R ray casts per step against the settled pile, from around and above it toward its middle.
void BM_CapsulePileRaycasts(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int r = static_cast<int>(state.range(1));
    std::unique_ptr<Scene> scene = capsulePile(n);
    for (int i = 0; i < 500; ++i) {
        scene->physics.Simulate(kStep);
    }
    std::vector<std::pair<Vector3, Vector3>> rays;
    for (int i = 0; i < 4096; ++i) {
        const Vector3 from(scene->uniform(-20, 20), scene->uniform(0.5f, 15),
                           scene->uniform(-20, 20));
        const Vector3 to(scene->uniform(-4, 4), scene->uniform(0, 2), scene->uniform(-4, 4));
        rays.emplace_back(from, glm::normalize(to - from));
    }
    std::size_t k = 0;
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < r; ++i) {
            const auto& ray = rays[k++ & 4095];
            hits += scene->physics.Raycast(ray.first, ray.second) ? 1 : 0;
        }
    }
    state.counters["us_per_ray"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * r,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hit_share"] =
        static_cast<double>(hits) / (static_cast<double>(state.iterations()) * r);
}
BENCHMARK(BM_CapsulePileRaycasts)
    ->Args({200, 100})
    ->Args({200, 1000})
    ->Args({500, 100})
    ->Args({500, 1000})
    ->Args({1000, 100})
    ->Args({1000, 1000})
    ->Unit(benchmark::kMicrosecond);

// Hands its motor walking controls every physics step, turning a quarter now and then.
class WalkRequests : public platform::Behaviour {
  public:
    void FixedUpdate() override {
        if (++steps % 150 == 0) {
            heading = Vector3(-heading.z, 0, heading.x);
        }
        motor->setControls({heading});
    }
    platform::ThirdPersonCharacter* motor = nullptr;
    Vector3 heading{0, 0, 1};
    int steps = 0;
};

// The motor's animator parameters, so that its writes cost what they do in the game.
std::shared_ptr<const platform::AnimatorController> locomotionController() {
    static const auto controller = platform::parseAnimatorController(
                                       R"({"parameters": [
                {"name": "Forward", "type": "float"}, {"name": "Turn", "type": "float"},
                {"name": "OnGround", "type": "bool"}, {"name": "Crouch", "type": "bool"},
                {"name": "Jump", "type": "float"}, {"name": "JumpLeg", "type": "float"}],
              "layers": [{"name": "Base Layer", "defaultState": "Grounded",
                          "states": [{"name": "Grounded", "clip": "idle", "length": 1,
                                      "loop": true}]}]})",
                                       "bench locomotion")
                                       .controller;
    return controller;
}

// Whole world frames of one physics step with N characters among 2,000 buildings and 400
// pavements 0.15 m high: walking by a bare velocity each step (range 1 = 0), walking by motors
// (1), or standing with motors that get no requests (2). The differences are what the motors
// add.
void BM_MotorsWalkingInACity(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool motors = state.range(1) != 0;
    const bool walking = state.range(1) != 2;
    Scene scene;
    scene.ground(700);
    scene.city(2000, 600.0f);
    for (int i = 0; i < 400; ++i) {
        platform::GameObject& kerb = scene.world.CreateGameObject("pavement");
        kerb.transform().setPosition(
            Vector3(scene.uniform(-280, 280), 0.075f, scene.uniform(-280, 280)));
        kerb.AddComponent<platform::BoxCollider>(Vector3(scene.uniform(3, 12), 0.15f, 20));
    }
    std::vector<platform::Rigidbody*> walkers;
    for (int i = 0; i < n; ++i) {
        platform::Rigidbody& body = scene.character(
            Vector3(scene.uniform(-280, 280), 0.2f, scene.uniform(-280, 280)), false);
        walkers.push_back(&body);
        if (motors) {
            platform::GameObject& object = body.gameObject();
            object.AddComponent<platform::Animator>(locomotionController());
            auto& motor = object.AddComponent<platform::ThirdPersonCharacter>();
            if (walking) {
                object.AddComponent<WalkRequests>().motor = &motor;
            }
        }
    }
    for (int i = 0; i < 25; ++i) {
        scene.world.frame(kStep);  // settle on the ground first
    }
    scene.physics.setProfiling(true);
    for (auto _ : state) {
        if (!motors) {
            for (platform::Rigidbody* body : walkers) {
                const Vector3 v = body->velocity();
                body->setVelocity(Vector3(0, v.y, 1.6f));
            }
        }
        scene.world.frame(kStep);
    }
    state.counters["us_per_character"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    reportStepSplit(state, scene.physics);
}
BENCHMARK(BM_MotorsWalkingInACity)
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({300, 0})
    ->Args({300, 1})
    ->Args({300, 2})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
