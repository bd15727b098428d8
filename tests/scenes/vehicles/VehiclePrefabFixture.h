#pragma once

#include <filesystem>

#include "platform/anim/AnimatorSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/kits/vehicle/DriveInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/effects/ParticleLooksFile.h"
#include "scenes/vehicles/Bikes.h"
#include "scenes/vehicles/Cars.h"
#include "tests/support/GameFixture.h"

namespace vehicle_test {

/// A world as the app sets it up for vehicles (physics, animators, silent sound with the
/// game's clips, input, the game's effect looks) on an 8 km floor, and a touch source the test
/// steers with.
class VehiclePrefabFixture : public testing_support::GameFixture {
  protected:
    VehiclePrefabFixture() {
        const std::filesystem::path assets = std::filesystem::path(KC_SOURCE_DIR) / "assets";
        platform::PhysicsWorld::install(world);
        platform::installAnimatorSystem(world, assets / "animators");
        platform::installAudioSystem(world, platform::AudioOutput::Silent, assets / "sounds");
        scenes::installParticleLooks(world);
        auto& input = world.services().emplace<platform::Input>();
        world.addHook(platform::FramePhase::Input, [&input] { input.beginFrame(0.02f); });
        platform::GameObject& floor = world.CreateGameObject("floor");
        floor.transform().setPosition(platform::Vector3(0.0f, -0.5f, 0.0f));
        floor.AddComponent<platform::BoxCollider>(platform::Vector3(8000.0f, 1.0f, 8000.0f));
    }

    /// Physics steps covering `seconds`, one per frame.
    void drive(double seconds) { step(static_cast<int>(seconds / 0.02 + 0.5), 0.02); }

    /// On-screen pedals and wheel as the game's control state hands them over.
    void touch(float forward, float back, float steer, bool handbrake = false) {
        platform::DriveInput given;
        given.touch = true;
        given.accelFwd = forward;
        given.accelBack = back;
        given.steerAmount = steer;
        given.brake = handbrake;
        platform::DriveInputSource::install(world.services()).read = [given] { return given; };
    }
};

}  // namespace vehicle_test
