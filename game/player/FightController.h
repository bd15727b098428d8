#pragma once

#include <memory>
#include <vector>

#include "game/player/PressLatch.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
class AudioSource;
class Camera;
}  // namespace platform

namespace game {

/// The player's punches and kicks: a strike turns the character toward the camera, starts
/// its animation, schedules its sounds and its end, and opens the attack window
/// `GlobalConstant::isAttack` in which the fist and foot colliders hurt pedestrians. One
/// strike runs at a time; after game over none starts and a running one's window closes.
class FightController : public platform::Behaviour {
  public:
    using Clip = std::shared_ptr<const platform::AudioClip>;

    platform::Ref<platform::Animator> animator;    ///< the character's animator, fetched at start
    std::vector<Clip> punchSound;                  ///< punch impact sounds (scene)
    std::vector<Clip> kickSound;                   ///< kick sounds (scene)
    platform::Ref<platform::AudioSource> source;   ///< the character's source, fetched at start
    platform::Ref<platform::Camera> TPSCamera;     ///< the main camera, fetched at start
    std::vector<int> kickAnimStateSequence{0, 1};  ///< kick variants to choose from
    bool isPress = false;                          ///< a strike runs; new input is ignored
    int animstate = 0;                             ///< kick variant chosen last

    /// Fetches the animator, the audio source and the main camera.
    void Start() override;
    /// Keeps on-screen strike presses for the next physics step.
    void Update() override;
    /// Starts a punch or a kick from the input of the control mode.
    void FixedUpdate() override;

    /// Plays a random punch sound at full volume.
    void PunchSoundPlay1();
    /// Plays a random punch sound at full volume (the punch's second blow).
    void PunchSoundPlay2();
    /// Plays a random kick sound.
    void kickSoundPlay();
    /// Ends a punch.
    void PunchStop();
    /// Ends the second punch animation (for animation events; no strike schedules it).
    void PunchStop2();
    /// Ends a kick of the first variant.
    void KickStop();
    /// Ends a kick of the second variant.
    void KickStop2();

    /// Strikes started so far. A punch or kick opens one attack window in which its fist or
    /// foot may touch a pedestrian several times; those hurt by it count the strike once.
    int strikeCount() const { return strikes_; }

    const platform::OperationTable* operations() const override;

  private:
    void turnToCamera();
    void punch();
    void kick(bool touchInput);
    void playRandom(const std::vector<Clip>& clips, const char* what);
    void endStrike(const char* flag);
    void setAnimatorBool(const char* name, bool value);

    PressLatch punchButton_;  // on-screen "punch"
    PressLatch kickButton_;   // on-screen "kick"
    int strikes_ = 0;
};

}  // namespace game
