/*
 * Turns strike input into timed punches and kicks. Update latches on-screen presses frame by
 * frame; FixedUpdate consumes them, or reads held keys in the simple control mode, and starts a
 * strike when none is running. A strike raises `isPress` and the global attack flag and schedules
 * its sounds and its stop call by name. That stop call reaches endStrike, which lowers both flags
 * and so lets the next strike begin.
 */
#include "game/player/FightController.h"

#include <cstdint>
#include <string>

#include "game/player/TurnToCamera.h"
#include "game/state/GameControl.h"
#include "game/state/GlobalConstant.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/CrossPlatformInput.h"
#include "platform/render/Camera.h"

namespace game {

using platform::KeyCode;

namespace {

// Strike timing in seconds after the strike starts.
constexpr float kPunchFirstSound = 0.6f;
constexpr float kPunchSecondSound = 1.2f;
// Has to come after both sounds (0.6 and 1.2) for them to fall within the strike.
constexpr float kPunchEnd = 1.4f;
constexpr float kKeyboardKickSound = 0.6f;
constexpr float kTouchKickSound = 0.5f;
// Later than either kick sound (0.5 or 0.6), and it frees the input 0.5 s sooner than a punch
// does.
constexpr float kKickEnd = 0.9f;

}  // namespace

void FightController::Start() {
    animator = GetComponentInChildren<platform::Animator>();
    source = GetComponent<platform::AudioSource>();
    TPSCamera = platform::Camera::main(world());
    if (!source) {
        platform::Log::Warning("FightController on \"" + name() +
                               "\": no AudioSource on the object; strikes are silent");
    }
}

// A button counts as just pressed for a single frame, and a frame may pass without a physics step,
// so the press is latched here for FixedUpdate.
void FightController::Update() {
    const platform::Input* input = world().services().find<platform::Input>();
    const GameControl* control = GameControl::manager.get();
    // Presses made while strikes are barred are not latched, so they cannot go off later. The
    // simple mode needs no latch because it reads held keys; with no GameControl the on-screen
    // buttons apply.
    if (!input || GlobalConstant::isGameOver || !GameControl::playerControlsShown() ||
        (control && control->controlMode == ControlMode::simple)) {
        return;
    }
    const platform::CrossPlatformInput touch(*input);
    punchButton_.latch(touch.GetButtonDown("punch"), time().frameCount);
    kickButton_.latch(touch.GetButtonDown("kick"), time().frameCount);
}

void FightController::FixedUpdate() {
    const platform::Input* input = world().services().find<platform::Input>();
    if (!input) {
        return;
    }
    if (GlobalConstant::isGameOver) {
        // The dead strike no more: no new strike, and a running one hurts nobody now. Its
        // stop call still ends it.
        if (isPress) {
            // Done only while this controller's own strike runs; `isPress` itself stays up until
            // the stop call.
            GlobalConstant::isAttack = false;
        }
        return;
    }
    // Under a store or the help panel the strike inputs are hidden with the HUD.
    if (!GameControl::playerControlsShown()) {
        return;
    }
    const GameControl* control = GameControl::manager.get();
    if (control && control->controlMode == ControlMode::simple) {
        // Held keys: a punch started this step keeps the kick from starting with it.
        if (input->GetKey(KeyCode::X) && !isPress) {
            turnToCamera();
            punch();
        }
        if (input->GetKey(KeyCode::Z) && !isPress) {
            turnToCamera();
            kick(false);
        }
        return;
    }
    // A press is used up by the step it reaches, even when a running strike ignores it.
    const platform::CrossPlatformInput touch(*input);
    const std::int64_t frame = time().frameCount;
    // take() must stand before the `isPress` test: the other way round, `&&` would skip it during
    // a strike and the old press could start another one afterwards. If both buttons were pressed,
    // the punch wins and the kick's press is spent.
    if (punchButton_.take(touch.GetButtonDown("punch"), frame) && !isPress) {
        turnToCamera();
        punch();
    }
    if (kickButton_.take(touch.GetButtonDown("kick"), frame) && !isPress) {
        kick(true);
    }
}

void FightController::turnToCamera() {
    if (const platform::Camera* camera = TPSCamera.get()) {
        // The `game::` is needed because this method's name hides the free function.
        game::turnToCamera(transform(), camera->transform(), time().deltaTime);
    }
}

// The caller must have checked `isPress`, since a second strike on top would have its flags
// lowered by the first one's stop call.
void FightController::punch() {
    isPress = true;
    ++strikes_;
    setAnimatorBool("isPunch", true);
    Invoke("PunchSoundPlay1", kPunchFirstSound);
    Invoke("PunchSoundPlay2", kPunchSecondSound);
    Invoke("PunchStop", kPunchEnd);
    // The window opens with the strike, not with the first sound at 0.6 s, and lasts until
    // PunchStop at 1.4 s.
    GlobalConstant::isAttack = true;
}

// The keyboard kick of the first variant lands with two sounds at once; the on-screen kick
// picks its variant before turning and has its sound a little earlier.
void FightController::kick(bool touchInput) {
    // An empty list leaves no index to draw, so it is refused first.
    if (kickAnimStateSequence.empty()) {
        platform::Log::Error("FightController on \"" + name() +
                             "\": kickAnimStateSequence is empty; no kick");
        return;
    }
    // With two entries the draw gives 0 or 1; the entry found there, not the index, is the
    // variant.
    const int pick = world().random().Range(0, static_cast<int>(kickAnimStateSequence.size()));
    animstate = kickAnimStateSequence[static_cast<std::size_t>(pick)];
    if (touchInput) {
        turnToCamera();
    }
    // Tested before `isPress` and the attack flag are raised: with no stop call scheduled yet,
    // raising them here would block later strikes. An on-screen kick has already turned the
    // character by now.
    if (animstate != 0 && animstate != 1) {
        platform::Log::Error("FightController on \"" + name() + "\": kick variant " +
                             std::to_string(animstate) + " does not exist; no kick");
        return;
    }
    const bool first = animstate == 0;
    isPress = true;
    ++strikes_;
    setAnimatorBool(first ? "isKick" : "isKick2", true);
    Invoke("kickSoundPlay", touchInput ? kTouchKickSound : kKeyboardKickSound);
    // The stop call must match the animator flag set above: variant 0 pairs "isKick" with
    // KickStop, variant 1 pairs "isKick2" with KickStop2. A mixed pair would leave the animation
    // flag raised.
    Invoke(first ? "KickStop" : "KickStop2", kKickEnd);
    if (first && !touchInput) {
        // With the scheduled call this makes three sounds: two now and one at 0.6 s, each drawing
        // its own clip.
        kickSoundPlay();
        kickSoundPlay();
    }
    GlobalConstant::isAttack = true;
}

void FightController::PunchSoundPlay1() {
    playRandom(punchSound, "punchSound");
}

void FightController::PunchSoundPlay2() {
    playRandom(punchSound, "punchSound");
}

void FightController::kickSoundPlay() {
    playRandom(kickSound, "kickSound");
}

// `what` only names the list in the warning. A missing source or an empty list costs the sound
// alone; the strike goes on and ends by its stop call.
void FightController::playRandom(const std::vector<Clip>& clips, const char* what) {
    platform::AudioSource* player = source.get();
    if (!player) {
        return;  // reported at start
    }
    if (clips.empty()) {
        platform::Log::Warning("FightController on \"" + name() + "\": " + what + " holds no clip");
        return;
    }
    const int pick = world().random().Range(0, static_cast<int>(clips.size()));
    player->PlayOneShot(clips[static_cast<std::size_t>(pick)], 1.0f);
}

void FightController::PunchStop() {
    endStrike("isPunch");
}

// Like the other stop calls it lowers the shared flags, so it ends the attack window of whichever
// strike is running.
void FightController::PunchStop2() {
    endStrike("isPunch2");
}

void FightController::KickStop() {
    endStrike("isKick");
}

void FightController::KickStop2() {
    endStrike("isKick2");
}

// Takes back what punch() or kick() raised. Without it `isPress` would stay set and no further
// strike could start.
void FightController::endStrike(const char* flag) {
    setAnimatorBool(flag, false);
    isPress = false;
    GlobalConstant::isAttack = false;
}

void FightController::setAnimatorBool(const char* parameter, bool value) {
    // Without an animator a strike still keeps its timing, sounds and attack window.
    if (platform::Animator* a = animator.get()) {
        a->SetBool(parameter, value);
    }
}

// Maps names to methods; a name given to Invoke has to be spelled exactly as its key here, so
// renaming a method means changing both. The table is static, built on the first call and shared
// by all instances, which keeps the returned pointer valid.
const platform::OperationTable* FightController::operations() const {
    static const platform::OperationTable table{
        {"PunchSoundPlay1", &FightController::PunchSoundPlay1},
        {"PunchSoundPlay2", &FightController::PunchSoundPlay2},
        {"kickSoundPlay", &FightController::kickSoundPlay},
        {"PunchStop", &FightController::PunchStop},
        {"PunchStop2", &FightController::PunchStop2},
        {"KickStop", &FightController::KickStop},
        {"KickStop2", &FightController::KickStop2},
    };
    return &table;
}

}  // namespace game
