/*
 * Builds the characters the motor tests run on and loads the animator controller they share.
 */
#include "tests/platform/kits/motor/MotorFixture.h"

#include <filesystem>

#include "platform/anim/ControllerFile.h"

namespace testing_support {

MotorFixture::Character MotorFixture::character(const platform::Vector3& feet, bool driven) {
    Character c;
    c.object = &world.CreateGameObject("hero");
    c.object->transform().setPosition(feet);
    c.body = &c.object->AddComponent<platform::Rigidbody>();
    c.body->setMass(70.0f);
    // The centre is half the height, 0.9 of 1.8, which puts the capsule's bottom at the origin.
    c.capsule = &c.object->AddComponent<platform::CapsuleCollider>(
        0.3f, 1.8f, platform::Vector3(0.0f, 0.9f, 0.0f));
    c.animator = &c.object->AddComponent<platform::Animator>(playerController());
    c.motor = &c.object->AddComponent<platform::ThirdPersonCharacter>();
    // Without a driver c.driver stays null, and the test has to arrange the calls to Move itself.
    if (driven) {
        c.driver = &c.object->AddComponent<StepDriver>();
        c.driver->motor = c.motor;
    }
    return c;
}

std::shared_ptr<const platform::AnimatorController> MotorFixture::playerController() {
    // Loaded on the first call and shared by later ones.
    static const auto controller =
        platform::loadAnimatorController(std::filesystem::path(KC_SOURCE_DIR) /
                                         "assets/animators/player.json")
            .controller;
    return controller;
}

}  // namespace testing_support
