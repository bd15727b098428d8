#pragma once

#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/WorldFixture.h"

namespace testing_support {

/// A world with physics and helpers to place colliders and bodies in a line or two.
class PhysicsFixture : public WorldFixture {
  protected:
    PhysicsFixture() : physics(platform::PhysicsWorld::install(world)) {}

    /// Frames of exactly one physics step each.
    void physicsSteps(int steps) { step(steps, 0.02); }

    /// A static box of `size` at `position`.
    platform::BoxCollider& staticBox(const std::string& name, const platform::Vector3& position,
                                     const platform::Vector3& size = platform::Vector3(1.0f),
                                     int layer = 0) {
        platform::GameObject& object = world.CreateGameObject(name);
        object.setLayer(layer);
        object.transform().setPosition(position);
        return object.AddComponent<platform::BoxCollider>(size);
    }

    /// A large static floor whose top is at y = 0.
    platform::BoxCollider& floor() {
        return staticBox("floor", platform::Vector3(0.0f, -0.5f, 0.0f),
                         platform::Vector3(100.0f, 1.0f, 100.0f));
    }

    /// A dynamic body with a box collider.
    platform::Rigidbody& dynamicBox(const std::string& name, const platform::Vector3& position,
                                    const platform::Vector3& size = platform::Vector3(1.0f)) {
        platform::GameObject& object = world.CreateGameObject(name);
        object.transform().setPosition(position);
        object.AddComponent<platform::BoxCollider>(size);
        return object.AddComponent<platform::Rigidbody>();
    }

    platform::PhysicsWorld& physics;
};

}  // namespace testing_support
