// Renderer cost of a city-sized scene at 1280×720: 2,000 static buildings, 100 walking
// characters and 50 driving vehicles seen from a third-person camera at street level.
// Each case reports the frame time and, as counters, the draw calls, triangles and shadow
// draws of one frame. The GL cases draw through Mesa's software rasteriser on SDL's
// offscreen driver (no display needed); the headless case runs the same culling and
// counting with the null output (read every frame, as it is taken only when read), so the
// difference is the cost of drawing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"

namespace {

using namespace platform;

constexpr int kBuildings = 2000;
constexpr int kCharacters = 100;
constexpr int kVehicles = 50;
constexpr float kBlock = 26.0f;  // metres from one building to the next along a street

// Goes round a circle on the ground, as a walker or a car in traffic would keep moving.
class Circler : public Behaviour {
  public:
    Circler(Vector3 center, float radius, float speed)
        : center_(center), radius_(radius), speed_(speed) {}
    void Update() override {
        angle_ += speed_ / radius_ * time().deltaTime;
        const Vector3 p = center_ + Vector3(std::cos(angle_), 0.0f, std::sin(angle_)) * radius_;
        transform().SetPositionAndRotation(
            p, LookRotation({-std::sin(angle_), 0.0f, std::cos(angle_)}));
    }

  private:
    Vector3 center_;
    float radius_;
    float speed_;
    float angle_ = 0.0f;
};

std::shared_ptr<Mesh> characterMesh() {
    MeshBuilder b;
    b.add(primitives::capsule(0.28f, 1.2f, 10), {0, 0.6f, 0}, kIdentity, vec3::one,
          {0.2f, 0.3f, 0.7f, 1.0f});
    b.add(primitives::sphere(0.2f, 10, 6), {0, 1.45f, 0}, kIdentity, vec3::one,
          {0.9f, 0.75f, 0.6f, 1.0f});
    b.add(primitives::box({0.12f, 0.55f, 0.12f}), {0.33f, 0.95f, 0}, kIdentity, vec3::one,
          {0.2f, 0.3f, 0.7f, 1.0f});
    b.add(primitives::box({0.12f, 0.55f, 0.12f}), {-0.33f, 0.95f, 0}, kIdentity, vec3::one,
          {0.2f, 0.3f, 0.7f, 1.0f});
    return b.share("Character");
}

std::shared_ptr<Mesh> vehicleMesh() {
    MeshBuilder b;
    b.add(primitives::box({1.8f, 0.6f, 4.2f}), {0, 0.65f, 0}, kIdentity, vec3::one,
          {0.75f, 0.1f, 0.1f, 1.0f});
    b.add(primitives::box({1.6f, 0.55f, 2.0f}), {0, 1.22f, -0.3f}, kIdentity, vec3::one,
          {0.6f, 0.7f, 0.8f, 1.0f});
    for (float x : {-0.9f, 0.9f}) {
        for (float z : {-1.4f, 1.4f}) {
            b.add(primitives::cylinder(0.36f, 0.3f, 12), {x, 0.36f, z}, Euler(0, 0, 90), vec3::one,
                  {0.08f, 0.08f, 0.08f, 1.0f});
        }
    }
    return b.share("Vehicle");
}

// The city: a grid of buildings around streets, people and cars near the player at the
// centre, as the traffic system keeps them, and a camera behind the player.
void buildCity(World& world) {
    auto& ground = world.CreateGameObject("Ground").AddComponent<MeshRenderer>(
        shareMesh(primitives::plane(1400, 1400)), makeMaterial({0.32f, 0.33f, 0.35f, 1.0f}));
    ground.isStatic = true;
    const auto box = shareMesh(primitives::box());
    const auto concrete = makeMaterial({0.62f, 0.6f, 0.56f, 1.0f});
    const auto brick = makeMaterial({0.55f, 0.32f, 0.26f, 1.0f});
    const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(kBuildings))));
    const float half = static_cast<float>(perRow) * kBlock * 0.5f;
    for (int i = 0; i < kBuildings; ++i) {
        const int ix = i % perRow;
        const int iz = i / perRow;
        GameObject& b = world.CreateGameObject("Building");
        const float height = 8.0f + static_cast<float>((i * 37) % 40);
        b.transform().setPosition({static_cast<float>(ix) * kBlock - half + kBlock * 0.5f,
                                   height * 0.5f,
                                   static_cast<float>(iz) * kBlock - half + kBlock * 0.5f});
        b.transform().setLocalScale({16.0f, height, 16.0f});
        auto& r = b.AddComponent<MeshRenderer>(box, i % 3 ? concrete : brick);
        r.isStatic = true;
    }
    const auto person = characterMesh();
    const auto car = vehicleMesh();
    const auto white = makeMaterial(colors::white);
    for (int i = 0; i < kCharacters; ++i) {
        GameObject& c = world.CreateGameObject("Human");
        const float a = static_cast<float>(i) * 2.39996f;  // golden angle spreads them out
        const float r = 10.0f + static_cast<float>(i % 20) * 7.0f;
        c.AddComponent<MeshRenderer>(person, white);
        c.AddComponent<Circler>(Vector3(std::cos(a) * r, 0.0f, std::sin(a) * r), 4.0f, 1.5f);
    }
    for (int i = 0; i < kVehicles; ++i) {
        GameObject& v = world.CreateGameObject("Vehicle");
        const float a = static_cast<float>(i) * 2.39996f;
        const float r = 15.0f + static_cast<float>(i % 10) * 14.0f;
        v.AddComponent<MeshRenderer>(car, white);
        v.AddComponent<Circler>(Vector3(std::cos(a) * r, 0.0f, std::sin(a) * r), 12.0f, 10.0f);
    }
    GameObject& camera = world.CreateGameObject("Main Camera");
    camera.setTag("MainCamera");
    // On a street between two rows of buildings, looking along it.
    camera.transform().SetPositionAndRotation({kBlock * 0.5f, 3.0f, -30.0f},
                                              Euler(8.0f, 0.0f, 0.0f));
    camera.AddComponent<Camera>();
}

void reportCounters(benchmark::State& state, Renderer& renderer) {
    const RenderStats& s = renderer.stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["shadow_draws"] = s.shadowDrawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["batches_drawn"] = s.visibleBatches;
    state.counters["objects_drawn"] = s.visibleRenderers;
    state.counters["static_batches"] = renderer.staticBatchCount();
}

// One frame of the city; quality level from the benchmark argument.
void runCity(benchmark::State& state, bool withWindow) {
    World world;
    Screen& screen = world.services().emplace<Screen>();
    screen.width = 1280;
    screen.height = 720;
    screen.qualityLevel = static_cast<int>(state.range(0));
    if (withWindow) {
        WindowOptions options;
        options.hidden = true;
        options.vSync = false;
        options.videoDriver = getenv("SDL_VIDEODRIVER") ? "" : "offscreen";
        if (!Window::install(world, options)) {
            state.SkipWithError("no OpenGL context on this machine");
            return;
        }
    }
    Renderer& renderer = Renderer::install(world);
    buildCity(world);
    renderer.combineStaticBatches();
    for (int i = 0; i < 5; ++i) {
        world.frame(1.0 / 60.0);  // uploads and first-use costs stay out of the timing
    }
    for (auto _ : state) {
        world.frame(1.0 / 60.0);
        // Headless the culling runs when the counts are read, so each frame reads them.
        benchmark::DoNotOptimize(renderer.stats().drawCalls);
    }
    reportCounters(state, renderer);
}

void BM_CityFrameHeadless(benchmark::State& state) {
    runCity(state, false);
}
void BM_CityFrameSoftwareGl(benchmark::State& state) {
    runCity(state, true);
}

BENCHMARK(BM_CityFrameHeadless)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityFrameSoftwareGl)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
