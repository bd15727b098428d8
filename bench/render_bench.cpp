// Renderer cost of a city-sized scene at 1280×720: 2,000 static buildings, 100 walking
// characters and 50 driving vehicles seen from a third-person camera at street level.
// Each case reports the frame time and, as counters, the draw calls, triangles and shadow
// draws of one frame. The figure cases put jointed characters in place of the one-piece ones:
// eleven swinging limbs each drawn on its own, or the same limbs as one skinned mesh. The GL cases
// draw through Mesa's software rasteriser on SDL's offscreen driver (no display needed); the
// headless case runs the same culling and counting with the null output (read every frame, as it is
// taken only when read), so the difference is the cost of drawing.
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
#include "platform/render/SkinnedMeshRenderer.h"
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

// A jointed figure: eleven limbs, each on its own bone, that swing as a walk does.
struct Limb {
    const char* name;
    int parent;     // index of the limb it hangs from, −1 for the root
    Vector3 joint;  // from the parent's joint
    Mesh part;      // in the limb's own space
};

std::vector<Limb> figureLimbs() {
    const Color cloth{0.2f, 0.3f, 0.7f, 1.0f};
    const Color skin{0.9f, 0.75f, 0.6f, 1.0f};
    const auto piece = [](const Mesh& shape, const Vector3& at, const Color& color) {
        MeshBuilder b;
        b.add(shape, at, kIdentity, vec3::one, color);
        return b.build("limb");
    };
    const Mesh arm = primitives::capsule(0.055f, 0.32f, 10);
    const Mesh leg = primitives::capsule(0.075f, 0.46f, 10);
    return {
        {"Hips", -1, {0, 0.95f, 0}, piece(primitives::capsule(0.17f, 0.3f, 10), {0, 0, 0}, cloth)},
        {"Spine",
         0,
         {0, 0.05f, 0},
         piece(primitives::capsule(0.19f, 0.6f, 10), {0, 0.27f, 0}, cloth)},
        {"Head", 1, {0, 0.52f, 0}, piece(primitives::sphere(0.12f, 12, 8), {0, 0.13f, 0}, skin)},
        {"UpperArm.L", 1, {-0.22f, 0.44f, 0}, piece(arm, {0, -0.15f, 0}, cloth)},
        {"UpperArm.R", 1, {0.22f, 0.44f, 0}, piece(arm, {0, -0.15f, 0}, cloth)},
        {"LowerArm.L", 3, {0, -0.29f, 0}, piece(arm, {0, -0.14f, 0}, skin)},
        {"LowerArm.R", 4, {0, -0.29f, 0}, piece(arm, {0, -0.14f, 0}, skin)},
        {"UpperLeg.L", 0, {-0.1f, -0.05f, 0}, piece(leg, {0, -0.21f, 0}, cloth)},
        {"UpperLeg.R", 0, {0.1f, -0.05f, 0}, piece(leg, {0, -0.21f, 0}, cloth)},
        {"LowerLeg.L", 7, {0, -0.43f, 0}, piece(leg, {0, -0.21f, 0}, cloth)},
        {"LowerLeg.R", 8, {0, -0.43f, 0}, piece(leg, {0, -0.21f, 0}, cloth)},
    };
}

// The limbs merged into one mesh at rest, each vertex on its own limb's bone.
std::shared_ptr<Mesh> figureSkin(const std::vector<Limb>& limbs) {
    Mesh skin;
    std::vector<Vector3> rest(limbs.size());
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        const Limb& limb = limbs[i];
        rest[i] = (limb.parent >= 0 ? rest[static_cast<std::size_t>(limb.parent)] : vec3::zero) +
                  limb.joint;
        const auto base = static_cast<std::uint32_t>(skin.vertices.size());
        for (std::size_t v = 0; v < limb.part.vertices.size(); ++v) {
            skin.vertices.push_back(limb.part.vertices[v] + rest[i]);
            skin.normals.push_back(limb.part.normals[v]);
            skin.colors.push_back(limb.part.colors[v]);
            skin.skin.push_back({{static_cast<std::uint8_t>(i), 0, 0, 0}, {1, 0, 0, 0}});
        }
        for (std::uint32_t index : limb.part.triangles) {
            skin.triangles.push_back(base + index);
        }
    }
    return shareMesh(std::move(skin));
}

// Swings a figure's arms and legs back and forth, as a walk would, every frame.
class Swinger : public Behaviour {
  public:
    explicit Swinger(std::vector<Transform*> limbs) : limbs_(std::move(limbs)) {}
    void Update() override {
        phase_ += 6.0f * time().deltaTime;
        const float swing = 30.0f * std::sin(phase_);
        for (std::size_t i = 3; i < limbs_.size(); ++i) {
            const float side = (i % 2 == 0) ? 1.0f : -1.0f;
            limbs_[i]->setLocalRotation(Euler(swing * side * (i >= 7 ? -1.0f : 1.0f), 0, 0));
        }
    }

  private:
    std::vector<Transform*> limbs_;
    float phase_ = 0.0f;
};

// What stands for a character in the city.
enum class Figures { onePiece, limbsApart, skinned };

void addFigure(World& world, GameObject& root, Figures figures, const std::vector<Limb>& limbs,
               const std::shared_ptr<Mesh>& skin, const std::shared_ptr<Material>& white) {
    std::vector<Transform*> bones;
    for (const Limb& limb : limbs) {
        Transform& parent =
            limb.parent >= 0 ? *bones[static_cast<std::size_t>(limb.parent)] : root.transform();
        GameObject& bone = world.CreateGameObject(limb.name, &parent);
        bone.transform().setLocalPosition(limb.joint);
        if (figures == Figures::limbsApart) {
            bone.AddComponent<MeshRenderer>(shareMesh(limb.part), white);
        }
        bones.push_back(&bone.transform());
    }
    if (figures == Figures::skinned) {
        std::vector<Ref<Transform>> refs(bones.begin(), bones.end());
        root.AddComponent<SkinnedMeshRenderer>(skin, white)
            .bindAtCurrentPose(std::move(refs), root.transform().localToWorldMatrix());
    }
    root.AddComponent<Swinger>(std::move(bones));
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
void buildCity(World& world, Figures figures) {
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
    const std::vector<Limb> limbs = figureLimbs();
    const auto skin = figureSkin(limbs);
    for (int i = 0; i < kCharacters; ++i) {
        GameObject& c = world.CreateGameObject("Human");
        const float a = static_cast<float>(i) * 2.39996f;  // golden angle spreads them out
        const float r = 10.0f + static_cast<float>(i % 20) * 7.0f;
        if (figures == Figures::onePiece) {
            c.AddComponent<MeshRenderer>(person, white);
        } else {
            addFigure(world, c, figures, limbs, skin, white);
        }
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

// One frame of the city; quality level from the benchmark's first argument, the figures from
// its second (0 one-piece, 1 limbs drawn apart, 2 skinned).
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
    buildCity(world, static_cast<Figures>(state.range(1)));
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

// The skinned city with `state.range(0)` street props besides: small boxes that could be
// knocked over, so each is drawn on its own, standing still. Headless, so the figure is the
// renderer's bookkeeping and culling; still props should add next to nothing.
void BM_StillPropsHeadless(benchmark::State& state) {
    World world;
    Screen& screen = world.services().emplace<Screen>();
    screen.width = 1280;
    screen.height = 720;
    screen.qualityLevel = 2;
    Renderer& renderer = Renderer::install(world);
    buildCity(world, Figures::skinned);
    const auto props = static_cast<int>(state.range(0));
    const std::shared_ptr<Mesh> box = shareMesh(primitives::box({0.5f, 1.0f, 0.5f}));
    const std::shared_ptr<Material> look = makeMaterial({0.6f, 0.5f, 0.2f, 1.0f});
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(props))));
    for (int i = 0; i < props; ++i) {
        GameObject& prop = world.CreateGameObject("Prop");
        prop.transform().setPosition({static_cast<float>(i % side) * 3.0f - 600.0f, 0.5f,
                                      static_cast<float>(i / side) * 3.0f - 600.0f});
        prop.AddComponent<MeshRenderer>(box, look);
    }
    renderer.combineStaticBatches();
    for (int i = 0; i < 5; ++i) {
        world.frame(1.0 / 60.0);
        renderer.stats();
    }
    for (auto _ : state) {
        world.frame(1.0 / 60.0);
        benchmark::DoNotOptimize(renderer.stats().drawCalls);
    }
    reportCounters(state, renderer);
}

BENCHMARK(BM_StillPropsHeadless)->Arg(0)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityFrameHeadless)
    ->Args({0, 0})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({2, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityFrameSoftwareGl)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({2, 2})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
