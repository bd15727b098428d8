#pragma once

#include <vector>

#include "game/player/FireMuzzulle.h"
#include "game/player/PressLatch.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/kits/motor/CharacterControls.h"
#include "platform/math/Math.h"

namespace platform {
class Animator;
class Camera;
class Input;
class ThirdPersonCharacter;
class TouchController;
}  // namespace platform

namespace game {

/// The player's on-foot input: walking relative to the camera, jumping, crouching, sprinting
/// while stamina lasts, fist and gun modes with their on-screen layouts, and the aiming pose
/// with its muzzle flash. Reads input through the scene's control mode, keyboard or touch, into
/// one set of `CharacterControls` and hands them to the character motor each physics step. Switched
/// off while the player is dead or driving; once the play is over (`GlobalConstant::isGameOver`) it
/// reads no input.
class ThirdPersonUserControl : public platform::Behaviour {
  public:
    platform::Ref<platform::ThirdPersonCharacter> m_Character;  ///< motor, fetched at start
    platform::Ref<platform::Transform> m_Cam;                   ///< main camera's transform
    platform::Vector3 m_CamForward{0.0f};    ///< last flat camera-forward used for moving
    platform::CharacterControls m_Controls;  ///< last controls handed to the motor
    bool m_Jump = false;                     ///< jump latched by the frame, used by the next step
    platform::Ref<platform::Camera> TPSCamera;   ///< main camera; its yaw steers the aiming turn
    platform::Ref<platform::Animator> animator;  ///< the character's animator, fetched at start
    /// Gun models held by the character, by gun index (scene).
    std::vector<platform::Ref<platform::GameObject>> GunsObjects;
    platform::Ref<platform::TouchController> touchControl;  ///< found at start
    std::vector<FireMuzzulle> firMuzzules;  ///< muzzle flash and rate by gun index (scene)
    float h = 0.0f;                         ///< horizontal move input, -1 to 1
    float v = 0.0f;                         ///< vertical move input, -1 to 1
    bool isRun = false;                     ///< sprinting
    float nextFireTime = 0.0f;              ///< game time of the last muzzle flash

    /// Touch zones shown with their buttons on in gun mode (hidden in fist mode)...
    static constexpr int kGunLayoutZones[] = {0, 1, 8};
    /// ...and those shown in fist mode (hidden in gun mode). Zone 2 is the switch to guns.
    static constexpr int kFistLayoutZones[] = {2, 5, 6};

    /// Resets the gun-mode signals and finds the touch controller, animator, camera and motor.
    void Start() override;
    /// Mirrors the reload state to the animator and latches the jump and mode-switch presses
    /// for the next physics step.
    void Update() override;
    /// Input of the control mode, then the move request (unless the aiming turn holds it).
    void FixedUpdate() override;

    /// Getting into a vehicle: puts the delivery bag away and, in gun mode, every gun model.
    void GunHide();
    /// Getting out of a vehicle: in gun mode, shows the current gun model again.
    void GunShow();

    const platform::OperationTable* operations() const override;

  private:
    bool simpleInput(const platform::Input& input);
    bool touchInput(const platform::Input& input);
    bool aimAndFire();
    void moveCharacter(const platform::Input& input);
    void standDown();
    void runOn();
    void runOff();
    bool selectFirstOwnedGun();
    void gunLayoutSwitch();
    void fistLayoutSwitch();
    void setLayout(const int (&shown)[3], const int (&hidden)[3]);
    void hideAllGuns();
    void showCurrentGun();
    void setMuzzleFlash(bool shown);
    void setAnimatorBool(const char* name, bool value);
    void reportBadGunIndex(const char* list);

    // Mode-switch presses carried to the next physics step.
    PressLatch fistKey_;            // key T
    PressLatch gunButton_;          // on-screen "SwichControlShoot"
    PressLatch fistButton_;         // on-screen "SwichControlFight"
    bool reportedNoGun_ = false;    // the empty owned-gun list was logged for this press
    int reportedBadIndex_ = -1;     // the gun index last reported as out of range
    bool reportedNoMotor_ = false;  // the missing motor was logged
};

}  // namespace game
