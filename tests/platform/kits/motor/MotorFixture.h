#pragma once

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/kits/motor/ThirdPersonCharacter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/WorldFixture.h"

namespace testing_support {

/// Hands the motor its controls every physics step, as the player's control does.
class StepDriver : public platform::Behaviour {
  public:
    void FixedUpdate() override {
        motor->setControls({move, crouch, jump, sprint});
        jump = false;
    }

    platform::Ref<platform::ThirdPersonCharacter> motor;
    platform::Vector3 move{0.0f};
    bool crouch = false;
    bool jump = false;  // one-shot: cleared once handed over
    bool sprint = false;
};

/// A physics world with a floor, static boxes and characters built like the game's: a 1.8 m
/// capsule of radius 0.3 whose bottom is the object's origin, a 70 kg body, the player's
/// animator controller, the motor and a per-step driver.
class MotorFixture : public WorldFixture {
  protected:
    struct Character {
        platform::GameObject* object = nullptr;
        platform::Rigidbody* body = nullptr;
        platform::CapsuleCollider* capsule = nullptr;
        platform::Animator* animator = nullptr;
        platform::ThirdPersonCharacter* motor = nullptr;
        StepDriver* driver = nullptr;

        platform::Vector3 position() const { return object->transform().position(); }
    };

    MotorFixture() : physics(platform::PhysicsWorld::install(world)) {}

    /// Frames of exactly one physics step each.
    void physicsSteps(int steps) { step(steps, 0.02); }
    /// Physics steps covering `seconds`.
    void physicsSeconds(double seconds) { physicsSteps(static_cast<int>(seconds / 0.02 + 0.5)); }

    /// A static box of `size` whose centre is at `center`.
    platform::BoxCollider& box(const std::string& name, const platform::Vector3& center,
                               const platform::Vector3& size) {
        platform::GameObject& object = world.CreateGameObject(name);
        object.transform().setPosition(center);
        return object.AddComponent<platform::BoxCollider>(size);
    }
    /// A 200 m floor whose top is at y = 0.
    void floor() { box("floor", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f}); }

    /// A character standing at `feet`, facing +Z, with a driver when `driven`.
    Character character(const platform::Vector3& feet, bool driven = true);

    /// The player's animator controller from the assets folder.
    static std::shared_ptr<const platform::AnimatorController> playerController();

    platform::PhysicsWorld& physics;
};

}  // namespace testing_support
