#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/state/GameControl.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "tests/support/GameFixture.h"

namespace camera_test {

/// Layer of the test scenery that blocks the cameras' view.
inline constexpr int kWallLayer = 8;

/// A gameplay world for cameras: physics, a screen, input fed every frame, the input and
/// driving control component in simple mode and a main camera object.
class CameraFixture : public testing_support::GameFixture {
  protected:
    CameraFixture() {
        platform::PhysicsWorld::install(world);
        screen = &world.services().emplace<platform::Screen>();
        input = &world.services().emplace<platform::Input>();
        world.addHook(platform::FramePhase::Input, [this] { input->beginFrame(); });
        control = &world.CreateGameObject("GameControl").AddComponent<game::GameControl>();
        control->controlMode = game::ControlMode::simple;
        cameraObject = &world.CreateGameObject("Main Camera");
        cameraObject->setTag("MainCamera");
        cameraObject->AddComponent<platform::Camera>();
    }

    /// A static box collider; `layer` decides whether the view rays see it.
    platform::GameObject& addBox(const std::string& name, const platform::Vector3& position,
                                 const platform::Vector3& size, int layer = kWallLayer) {
        platform::GameObject& box = world.CreateGameObject(name);
        box.setLayer(layer);
        box.transform().setPosition(position);
        box.AddComponent<platform::BoxCollider>(size);
        return box;
    }

    /// A plain texture of the given size.
    static std::shared_ptr<platform::Texture> image(const std::string& name, int width,
                                                    int height) {
        return platform::Texture::fromPixels(
            name, width, height,
            std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 255));
    }

    platform::Screen* screen = nullptr;
    platform::Input* input = nullptr;
    game::GameControl* control = nullptr;
    platform::GameObject* cameraObject = nullptr;
};

}  // namespace camera_test
