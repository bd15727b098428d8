/*
 * Assembles common scene objects from platform components and returns each one for further set-up.
 * Blocks, cameras, the sun and canvases are created straight in the world, while captions and
 * buttons are parented to the canvas passed in, so that canvas has to exist first. Interface
 * positions are offsets with y pointing up.
 */
#include "scenes/SceneKit.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace scenes {

platform::GameObject& addBlock(platform::World& world, const std::string& name,
                               const platform::Vector3& position, const platform::Vector3& size,
                               const platform::Color& color) {
    platform::GameObject& block = world.CreateGameObject(name);
    block.transform().setPosition(position);
    auto& renderer = block.AddComponent<platform::MeshRenderer>();
    // The size is built into the mesh, so the transform keeps its scale and children are not
    // stretched. No collider is added: the block is only something to look at.
    renderer.mesh = platform::shareMesh(platform::primitives::box(size));
    renderer.material = platform::makeMaterial(color, name);
    renderer.isStatic = true;
    return block;
}

platform::GameObject& addMainCamera(platform::World& world, const platform::Vector3& position,
                                    const platform::Vector3& lookAt) {
    platform::GameObject& camera = world.CreateGameObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition(position);
    // The position has to be set first, because the direction to `lookAt` is measured from it.
    camera.transform().LookAt(lookAt);
    camera.AddComponent<platform::Camera>();
    return camera;
}

platform::GameObject& addSun(platform::World& world) {
    platform::GameObject& sun = world.CreateGameObject("Sun");
    // A directional light needs only a rotation: 50 degrees of pitch tilts it down and -30 of yaw
    // turns it aside.
    sun.transform().setRotation(platform::Euler(50.0f, -30.0f, 0.0f));
    sun.AddComponent<platform::Light>();
    return sun;
}

platform::GameObject& addCanvas(platform::World& world, const std::string& name) {
    platform::GameObject& canvas = world.CreateGameObject(name);
    canvas.AddComponent<platform::ui::Canvas>();
    canvas.AddComponent<platform::ui::RectTransform>().stretch();
    return canvas;
}

platform::GameObject& addCaption(platform::GameObject& canvas, const std::string& name,
                                 const std::string& text, float fromTop, float size) {
    platform::GameObject& caption = canvas.world().CreateGameObject(name, &canvas.transform());
    auto& rect = caption.AddComponent<platform::ui::RectTransform>();
    // Anchored along the whole top edge with the pivot on its own top: a width delta of -40 leaves
    // 20 pixels free on either side. With fromTop 300 and size 64 the box starts 300 below the
    // edge and is 102.4 tall.
    rect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {-40.0f, size * 1.6f};
    rect.anchoredPosition = {0.0f, -fromTop};
    auto& label = caption.AddComponent<platform::ui::Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = platform::ui::TextAnchor::MiddleCenter;
    label.color = {1.0f, 1.0f, 1.0f, 1.0f};
    label.raycastTarget = false;
    return caption;
}

platform::GameObject& addButton(platform::GameObject& canvas, const std::string& name,
                                const std::string& label, const platform::Vector2& centre,
                                std::function<void(const std::string&)> onClick) {
    platform::World& world = canvas.world();
    platform::GameObject& button = world.CreateGameObject(name, &canvas.transform());
    auto& rect = button.AddComponent<platform::ui::RectTransform>();
    rect.sizeDelta = {320.0f, 72.0f};
    // No anchors or pivot are set here, so `centre` counts from the canvas centre only while the
    // RectTransform defaults are centred.
    rect.anchoredPosition = centre;
    auto& image = button.AddComponent<platform::ui::Image>();
    image.color = {0.95f, 0.62f, 0.12f, 1.0f};
    button.AddComponent<platform::ui::Button>().onClick = std::move(onClick);
    platform::GameObject& text = world.CreateGameObject(name + "Label", &button.transform());
    text.AddComponent<platform::ui::RectTransform>().stretch();
    auto& caption = text.AddComponent<platform::ui::Text>();
    caption.text = label;
    caption.fontSize = 32.0f;
    caption.alignment = platform::ui::TextAnchor::MiddleCenter;
    caption.color = {0.1f, 0.1f, 0.1f, 1.0f};
    // The label covers the whole button, so it must not take the pointer, or it would be hit
    // instead of the button beneath.
    caption.raycastTarget = false;
    return button;
}

}  // namespace scenes
