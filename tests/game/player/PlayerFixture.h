#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/player/FightController.h"
#include "game/player/HealthController.h"
#include "game/player/SwimmingController.h"
#include "game/player/ThirdPersonUserControl.h"
#include "game/state/GameControl.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/kits/TouchController.h"
#include "platform/kits/motor/HeadLook.h"
#include "platform/kits/motor/ThirdPersonCharacter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "tests/support/GameFixture.h"

namespace player_testing {

/// A small gameplay world around a player built like the game's: a floor, a main camera
/// turned to yaw 30, the input fed in the input phase, an on-screen controller, the control
/// mode component, and a character with a Rigidbody, a CapsuleCollider, the player's animator,
/// the motor, a head-look, an audio source, four gun models with muzzle flashes and the
/// player components. Frames are one physics step (0.02 s) long.
///
/// On-screen zones, by index: 0 "Fire1", 1 "switchGun", 2 "SwichControlShoot", 3 "Move"
/// (joystick on Horizontal/Vertical), 4 "Jump", 5 "punch", 6 "kick", 7 "Run",
/// 8 "SwichControlFight", 9 "Look" (joystick on Mouse X/Mouse Y).
class PlayerFixture : public testing_support::GameFixture {
  protected:
    static constexpr double kStep = 0.02;
    static constexpr float kCameraYaw = 30.0f;
    static constexpr int kGuns = 4;

    PlayerFixture();

    /// Sets the control mode of the scene's GameControl.
    void mode(game::ControlMode controlMode) { control->controlMode = controlMode; }
    /// Runs `frames` frames, one physics step each.
    void steps(int frames = 1) { step(frames, kStep); }
    /// Runs one frame in which `event` reaches the input, as a window's events would.
    void frameWith(std::function<void(platform::Input&)> event);
    /// Holds or lets go of a key from the next frame on.
    void key(platform::KeyCode code, bool down);
    /// Holds or lets go of the on-screen button `name` from the next frame on.
    void touchButton(const std::string& name, bool down);
    /// Taps an on-screen button: pressed for one frame, then let go.
    void tapButton(const std::string& name);

    /// The character's yaw in degrees.
    float playerYaw() const { return character->transform().eulerAngles().y; }
    /// Whether gun model `index` is shown.
    bool gunShown(int index) const { return guns[index]->activeSelf(); }

    /// A static trigger volume tagged `tag` with its centre at `center`, on the trigger layer.
    platform::BoxCollider& trigger(const std::string& tag, const platform::Vector3& center,
                                   const platform::Vector3& size = {1.0f, 2.0f, 1.0f});

    platform::PhysicsWorld& physics;
    platform::Renderer& renderer;
    platform::Input* input = nullptr;
    platform::TouchController* touch = nullptr;
    game::GameControl* control = nullptr;
    platform::GameObject* camera = nullptr;
    platform::GameObject* character = nullptr;
    platform::Animator* animator = nullptr;
    platform::ThirdPersonCharacter* motor = nullptr;
    platform::HeadLook* headLook = nullptr;
    platform::AudioSource* voice = nullptr;
    std::vector<platform::GameObject*> guns;     // by gun index
    std::vector<platform::GameObject*> flashes;  // by gun index
    game::ThirdPersonUserControl* user = nullptr;
    game::FightController* fight = nullptr;
    game::HealthController* health = nullptr;
    game::SwimmingController* swimming = nullptr;

  private:
    std::vector<std::function<void(platform::Input&)>> events_;
};

}  // namespace player_testing
