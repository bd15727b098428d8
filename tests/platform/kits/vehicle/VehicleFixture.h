#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/traffic/TrafficVehicle.h"
#include "platform/kits/vehicle/BikeController.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/DriveInput.h"
#include "platform/kits/vehicle/RaycastVehicle.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace testing_support {

/// A physics world with an 8 km floor, an input service, and cars and bikes built as the game
/// builds them: the object's origin on the ground, wheels sprung so that the vehicle rests
/// there. Driving inputs come from a touch source the test sets, or from held keys.
class VehicleFixture : public PhysicsFixture {
  protected:
    struct Vehicle {
        platform::GameObject* object = nullptr;
        platform::Rigidbody* body = nullptr;
        platform::RaycastVehicle* wheels = nullptr;
        platform::VehicleController* controller = nullptr;

        platform::Transform& transform() const { return object->transform(); }
        /// Heading in degrees, positive turned right of +z.
        float heading() const {
            const platform::Vector3 f = transform().forward();
            return std::atan2(f.x, f.z) * platform::kRad2Deg;
        }
    };

    VehicleFixture() : input(world.services().emplace<platform::Input>()) {
        world.addHook(platform::FramePhase::Input, [this] {
            input.beginFrame(0.02f);
            for (const auto& [key, down] : keysNextFrame) {
                input.setKey(key, down);
            }
            keysNextFrame.clear();
        });
        staticBox("floor", platform::Vector3(0.0f, -0.5f, 0.0f),
                  platform::Vector3(8000.0f, 1.0f, 8000.0f));
    }
    /// Physics steps covering `seconds`, one step per frame.
    void drive(double seconds) { physicsSteps(static_cast<int>(seconds / 0.02 + 0.5)); }

    /// Touch inputs handed to every controller from now on.
    void touch(float forward, float back, float steer, bool handbrake = false, bool shift = false) {
        platform::DriveInput given;
        given.touch = true;
        given.accelFwd = forward;
        given.accelBack = back;
        given.steerAmount = steer;
        given.brake = handbrake;
        given.shift = shift;
        platform::DriveInputSource::install(world.services()).read = [given] { return given; };
    }

    /// A 1200 kg four-wheeled, rear-driven car at `at`, facing +z.
    Vehicle car(const platform::Vector3& at = platform::Vector3(0.0f)) {
        Vehicle v = chassis("car", at, 1200.0f, {1.8f, 0.7f, 4.2f}, 0.75f);
        v.wheels = &v.object->AddComponent<platform::RaycastVehicle>();
        for (const float z : {1.35f, -1.35f}) {
            for (const float x : {-0.8f, 0.8f}) {
                addWheel(*v.wheels, {x, 0.0f, z}, 0.33f);
            }
        }
        settle(*v.wheels);
        v.controller = &v.object->AddComponent<platform::CarController>();
        return v;
    }

    /// A 230 kg motorbike at `at`, facing +z, its frame on a lean pivot.
    Vehicle bike(const platform::Vector3& at = platform::Vector3(0.0f)) {
        Vehicle v = chassis("bike", at, 220.0f, {0.45f, 0.7f, 1.9f}, 0.6f);
        v.wheels = &v.object->AddComponent<platform::RaycastVehicle>();
        v.wheels->suspension.stiffness = 45.0f;
        addWheel(*v.wheels, {0.0f, 0.0f, 0.72f}, 0.31f);
        addWheel(*v.wheels, {0.0f, 0.0f, -0.72f}, 0.31f);
        settle(*v.wheels);
        auto& controller = v.object->AddComponent<platform::BikeController>();
        controller.leanPivot = &world.CreateGameObject("lean", &v.transform()).transform();
        controller.driveTrain.engine.maxTorque = 60.0f;
        v.controller = &controller;
        return v;
    }

    platform::Input& input;
    /// Key changes the next frame's input phase applies, as a window would deliver them.
    std::vector<std::pair<platform::KeyCode, bool>> keysNextFrame;

  private:
    // Front wheels (z > 0) steer; rear ones drive and take the hand-brake.
    static void addWheel(platform::RaycastVehicle& vehicle, const platform::Vector3& at,
                         float radius) {
        platform::WheelSettings wheel;
        wheel.connection = at;
        wheel.radius = radius;
        wheel.steered = at.z > 0.0f;
        wheel.driven = wheel.handbrake = at.z < 0.0f;
        vehicle.wheels.push_back(wheel);
    }
    // Puts the wheel tops where the loaded vehicle rests with its origin on the ground.
    static void settle(platform::RaycastVehicle& vehicle) {
        for (platform::WheelSettings& wheel : vehicle.wheels) {
            wheel.connection.y =
                vehicle.restingConnectionHeight(wheel.radius, wheel.suspensionRest);
        }
    }

    Vehicle chassis(const std::string& name, const platform::Vector3& at, float mass,
                    const platform::Vector3& size, float centreHeight) {
        Vehicle v;
        v.object = &world.CreateGameObject(name);
        v.object->transform().setPosition(at);
        v.object->AddComponent<platform::BoxCollider>(size,
                                                      platform::Vector3(0.0f, centreHeight, 0.0f));
        v.body = &v.object->AddComponent<platform::Rigidbody>();
        v.body->setMass(mass);
        return v;
    }
};

}  // namespace testing_support
