#include "scenes/BuildList.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace scenes {
namespace {

using platform::Color;
using platform::Vector3;

void addBlock(platform::World& world, const char* name, const Vector3& position,
              const Vector3& size, const Color& color) {
    platform::GameObject& block = world.CreateGameObject(name);
    block.transform().setPosition(position);
    auto& renderer = block.AddComponent<platform::MeshRenderer>();
    renderer.mesh = platform::shareMesh(platform::primitives::box(size));
    renderer.material = platform::makeMaterial(color, name);
    renderer.isStatic = true;
}

// A stand-in until the city and the front-end scenes are built: a square of ground with a
// few blocks, a camera and a sun, and a caption saying what this is.
void buildPlaceholder(platform::World& world) {
    world.CreateGameObject("PlaceholderScene");
    addBlock(world, "Ground", {0.0f, -0.05f, 0.0f}, {60.0f, 0.1f, 60.0f}, {0.36f, 0.40f, 0.34f, 1});
    addBlock(world, "RedBox", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, {0.85f, 0.12f, 0.10f, 1});
    addBlock(world, "TowerA", {-9.0f, 6.0f, 12.0f}, {6.0f, 12.0f, 6.0f}, {0.62f, 0.60f, 0.55f, 1});
    addBlock(world, "TowerB", {8.0f, 4.0f, 14.0f}, {5.0f, 8.0f, 7.0f}, {0.45f, 0.52f, 0.62f, 1});

    platform::GameObject& sun = world.CreateGameObject("Sun");
    sun.transform().setRotation(platform::Euler(50.0f, -30.0f, 0.0f));
    sun.AddComponent<platform::Light>();

    platform::GameObject& camera = world.CreateGameObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0.0f, 5.0f, -14.0f});
    camera.transform().LookAt({0.0f, 2.0f, 0.0f});
    camera.AddComponent<platform::Camera>();

    platform::GameObject& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<platform::ui::Canvas>();
    canvas.AddComponent<platform::ui::RectTransform>().stretch();
    platform::GameObject& caption = world.CreateGameObject("Caption", &canvas.transform());
    auto& rect = caption.AddComponent<platform::ui::RectTransform>();
    rect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {-40.0f, 60.0f};
    rect.anchoredPosition = {0.0f, -20.0f};
    auto& text = caption.AddComponent<platform::ui::Text>();
    text.text = "Kestrel City - placeholder scene: the city is being built";
    text.fontSize = 28.0f;
    text.color = {1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace

void registerBuildList(platform::World& world) {
    world.scenes().add("Placeholder", buildPlaceholder);
}

}  // namespace scenes
